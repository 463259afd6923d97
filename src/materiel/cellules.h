#pragma once

#include <QString>
#include <QStringView>

namespace zolta {

// The text conventions of the cells of a base: a cell that reads -1 holds no value.

// The cell's text, or "" when it holds no value.
QString sValeurCellule(QStringView cell);
// The cell holds a value: it is not empty and does not read -1.
bool bCellulePresente(QStringView cell);

} // namespace zolta
