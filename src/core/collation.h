#pragma once

#include "core/gridtable.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace zolta {

// The order of every sorted list of the program: French, without regard to case, accented
// letters in their alphabetical place ("ecran" < "Écran" < "Etage" < "été" < "zèbre").
// Negative, zero or positive as for a comparison; zero for texts that differ only by case.
int iCompareFrancais(QStringView a, QStringView b);
// The place of each text in that order, for sorting many rows by one column: texts that
// compare equal share a rank, the ranks of n texts lie in 0..n-1. With nombres, the digits
// of a text compare as numbers ("Poste 2" before "Poste 10", "10.0.0.9" before
// "10.0.0.10"). Each distinct text is measured once (a column of a large base repeats its
// values a lot), and the order is found on ready-made collation keys, not by a comparison
// through the collator each time. A rank is the place, among the distinct texts in that
// order, of the first of the texts equal to it.
std::vector<int> rangsFrancais(const std::vector<QString>& textes, bool nombres = false);
// The same for the cells of a table, read where the table keeps them (the views must stay
// valid during the call): no string is built for a cell held as Windows-1252 bytes.
std::vector<int> rangsFrancais(const std::vector<CellText>& textes, bool nombres = false);

// The text as the searches compare it, the same French reading without case or accents:
// lower case, accents and other marks dropped ("Électricité" gives "electricite"), the
// ligatures spelt out ("œ" gives "oe", "ß" gives "ss"), typographic apostrophes and dashes
// as the plain ones, non-breaking spaces as spaces.
QString sTextePlie(QStringView texte);
// The same, with for each character of the result the index in texte of the character it
// comes from, so that a match found in the folded text can be shown in the original.
QString sTextePlie(QStringView texte, std::vector<qsizetype>& origines);

} // namespace zolta
