/*
 * Decides whether a cell, given as text or read in place in a GridTable, holds a value under the
 * rule that a cell reading -1 holds none. The length and view functions run the cheap
 * leading-minus test first, so only cells that start with a minus pay for a numeric read. Wide
 * cells go through the QStringView overloads; Windows-1252 cells ask the table for the number
 * instead of calling dValeur.
 */
#include "materiel/cellules.h"

#include "core/strings.h"

namespace zolta {

QString sValeurCellule(QStringView cell) {
    return dValeur(cell) == -1 ? QString() : cell.toString();
}

bool bCellulePresente(QStringView cell) {
    return !cell.isEmpty() && dValeur(cell) != -1;
}

namespace {

// Only a text whose first sign after the blanks dValeur skips is a minus may read -1.
template <typename View> bool peutValoirMoinsUn(View cell) {
    qsizetype i = 0;
    while (i < cell.size() && (cell[i] == u' ' || cell[i] == u'\t' || cell[i] == u'\n'))
        ++i;
    return i < cell.size() && cell[i] == u'-';
}

} // namespace

qsizetype iLongueurValeurCellule(QStringView cell) {
    // The && short-circuits: for "12" the minus test fails and the result is 2 without dValeur
    // being called.
    if (peutValoirMoinsUn(cell) && dValeur(cell) == -1)
        return 0;
    return cell.size();
}

bool bCellulePresente(const GridTable& table, int row, int col) {
    return !table.cellEmpty(row, col) && table.cellNumber(row, col) != -1;
}

qsizetype iLongueurValeurCellule(const GridTable& table, int row, int col) {
    const CellText cell = table.cellText(row, col);
    if (cell.isWide())
        return iLongueurValeurCellule(cell.utf16());
    if (peutValoirMoinsUn(cell.windows1252()) && table.cellNumber(row, col) == -1)
        return 0;
    return cell.size();
}

CellText valeurCellule(const GridTable& table, int row, int col) {
    const CellText cell = table.cellText(row, col);
    const bool sansValeur =
        cell.isWide() ? iLongueurValeurCellule(cell.utf16()) == 0
                      : peutValoirMoinsUn(cell.windows1252()) && table.cellNumber(row, col) == -1;
    return sansValeur ? CellText() : cell;
}

} // namespace zolta
