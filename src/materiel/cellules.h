#pragma once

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

} // namespace zolta
