#pragma once

#include "print/printtarget.h"

#include <QString>

namespace zolta {

class BaseM;

// A page of the sheet printout holds at most this many lines; the lines that fit on the
// paper, measured with the printout's font, may be fewer.
constexpr int LignesParPageFeuille = 70;

// Prints the sheet of one row of Grille_M on the current job, in centimetres. `y` counts
// the lines printed on the current page (in and out): a block that would reach the 70th
// line or pass the bottom of the paper goes to the next page, and a block taller than a
// page goes on from page to page. A sheet's heading never stays alone at the foot of a
// page, nor does a section's; the pages a sheet goes on to say which sheet they continue.
// On a failure the job is abandoned, the failure reported, and the result is false.
bool ImprimeFeuilleM(BaseM& base, int row, int& y, PrintTarget& imprimante);

// Sheet n after its print dialog, one job per copy. True when printed, when there is no
// such sheet and when the dialog is cancelled; false after a reported failure.
bool EditeFeuilleM(BaseM& base, int numero, PrintTarget& imprimante);

// The Imprimer button of the consultation window: the title and the window's two texts,
// one job per copy; `objet` (the sheet's name) goes to the band of its pages.
void ImprimeConsultationFeuilleM(const QString& texte1, const QString& texte2,
                                 PrintTarget& imprimante, const QString& objet = QString());

// "Feuille n° 12 (suite)": the band of a page a sheet goes on to.
QString sSuiteFeuille(const QString& numero);

} // namespace zolta
