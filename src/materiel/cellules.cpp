#include "materiel/cellules.h"

#include "core/strings.h"

namespace zolta {

QString sValeurCellule(QStringView cell) {
    return dValeur(cell) == -1 ? QString() : cell.toString();
}

bool bCellulePresente(QStringView cell) {
    return !cell.isEmpty() && dValeur(cell) != -1;
}

qsizetype iLongueurValeurCellule(QStringView cell) {
    // Only a text whose first sign after the blanks dValeur skips is a minus may read -1.
    qsizetype i = 0;
    while (i < cell.size() && (cell[i] == u' ' || cell[i] == u'\t' || cell[i] == u'\n'))
        ++i;
    if (i < cell.size() && cell[i] == u'-' && dValeur(cell) == -1)
        return 0;
    return cell.size();
}

} // namespace zolta
