#pragma once

#include "print/printtarget.h"

#include <QString>

namespace zolta {

class BaseM;

// A page of the sheet printout holds this many lines; the printout's font is chosen so
// that they fit within the printable height.
constexpr int LignesParPageFeuille = 70;

// The largest font size, from 10 points down, with which the page holds
// LignesParPageFeuille lines.
void AppliquePoliceFeuille(PrintTarget& imprimante);

// Prints the sheet of one row of Grille_M on the current job, in centimetres. `y` counts
// the lines printed on the current page (in and out): a block that would reach the 70th
// line goes to the next page, and a block taller than a page goes on from page to page.
// On a failure the job is abandoned, the failure reported, and the result is false.
bool ImprimeFeuilleM(BaseM& base, int row, int& y, PrintTarget& imprimante);

// Sheet n after its print dialog, one job per copy. True when printed, when there is no
// such sheet and when the dialog is cancelled; false after a reported failure.
bool EditeFeuilleM(BaseM& base, int numero, PrintTarget& imprimante);

// The Imprimer button of the consultation window: the title and the window's two texts,
// one job per copy.
void ImprimeConsultationFeuilleM(const QString& texte1, const QString& texte2,
                                 PrintTarget& imprimante);

} // namespace zolta
