#include "materiel/cellules.h"

#include "core/strings.h"

namespace zolta {

QString sValeurCellule(QStringView cell) {
    return dValeur(cell) == -1 ? QString() : cell.toString();
}

bool bCellulePresente(QStringView cell) {
    return !cell.isEmpty() && dValeur(cell) != -1;
}

} // namespace zolta
