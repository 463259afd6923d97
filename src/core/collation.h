#pragma once

#include <QStringView>

namespace zolta {

// The order of every sorted list of the program: French, without regard to case, accented
// letters in their alphabetical place ("ecran" < "Écran" < "Etage" < "été" < "zèbre").
// Negative, zero or positive as for a comparison; zero for texts that differ only by case.
int iCompareFrancais(QStringView a, QStringView b);

} // namespace zolta
