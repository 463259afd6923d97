#pragma once

#include "print/printtarget.h"

namespace zolta {

class BaseM;

// The whole hardware base as one job: its name and sheet count in a box, then every
// sheet in table order (free rows skipped), each page in a band naming the base. False
// after a reported failure.
bool ImprimeBaseComplete(BaseM& base, PrintTarget& imprimante);

// The list of the sheets as one job: a table of their numbers, names, serial numbers and
// central units, centred on the page, its rows filling each page down to the band at the
// foot, its column headings repeated at the top of each further page. False after a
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
