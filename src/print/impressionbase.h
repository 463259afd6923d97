#pragma once

#include "print/printtarget.h"

namespace zolta {

class BaseM;

// The whole hardware base as one job: its name and sheet count in a box, then every
// sheet in table order (free rows skipped). False after a reported failure.
bool ImprimeBaseComplete(BaseM& base, PrintTarget& imprimante);

// The list of the sheets as one job: a table of their numbers, names, serial numbers and
// central units, 14 rows on the first page and 17 on each further one. False after a
// reported failure.
bool ImprimeListeFeuilles(BaseM& base, PrintTarget& imprimante);

// What the base printing window prints.
struct ChoixImpressionBase {
    bool baseComplete = false;  // CheckBase
    bool listeFeuilles = false; // CheckFeuille
};

// The Imprimer button of the base printing window: the print dialog, then for each copy
// the chosen printouts, each a job of its own; with `message`, "Impression terminée" at
// the end.
void ImprimeBaseM(BaseM& base, PrintTarget& imprimante, ChoixImpressionBase choix, bool message);

} // namespace zolta
