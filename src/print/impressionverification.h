#pragma once

#include "print/printtarget.h"

namespace zolta {

struct RapportVerification;

// The report of the inventory check after its print dialog, one job per copy: the date and
// page, the title, then the report's text, page after page. False after a reported failure.
bool ImprimeVerification(const RapportVerification& rapport, PrintTarget& imprimante);

} // namespace zolta
