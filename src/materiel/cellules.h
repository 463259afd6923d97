#pragma once

#include "core/gridtable.h"

#include <QString>
#include <QStringView>

namespace zolta {

// The text conventions of the cells of a base: a cell that reads -1 holds no value.

// The cell's text, or "" when it holds no value.
QString sValeurCellule(QStringView cell);
// The cell holds a value: it is not empty and does not read -1.
bool bCellulePresente(QStringView cell);
// The length of sValeurCellule(cell), without building the text nor reading a number out
// of a cell that cannot read -1: cheap enough for every cell of a large base.
qsizetype iLongueurValeurCellule(QStringView cell);
// The same read in a table, without building a string for the cell.
bool bCellulePresente(const GridTable& table, int row, int col);
qsizetype iLongueurValeurCellule(const GridTable& table, int row, int col);
// What sValeurCellule gives for a cell of a table, as a view where the table keeps it:
// empty when the cell holds no value.
CellText valeurCellule(const GridTable& table, int row, int col);

} // namespace zolta
