#pragma once

#include "print/printtarget.h"

#include <QString>

namespace zolta {

struct RapportVerification;

// The report of the inventory check after its print dialog, one job per copy: the band of
// the reports (title, the base checked, date, Page n / N), the title, then the report's
// text, page after page. False after a reported failure.
bool ImprimeVerification(const RapportVerification& rapport, const QString& base,
                         PrintTarget& imprimante);

} // namespace zolta
