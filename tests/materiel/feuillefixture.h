#pragma once

#include "core/gridtable.h"
#include "core/textstore.h"
#include "materiel/basem.h"

#include <QStringList>

namespace zolta::test {

// A hardware base in memory with its own text store.
struct BaseEnMemoire {
    TextStore textes;
    BaseM base{textes};
};

// Appends a row holding the given cells; the columns not given keep "-1", as a row
// handed out by the table operations does.
inline int ajouteLigne(GridTable& table, const QStringList& cells) {
    int row = iGetClearLineGrid(table, 0, false);
    for (int col = 0; col < cells.size(); ++col)
        table.setCell(row, col, cells.at(col));
    return row;
}

// A sheet with only its header row; `numero` also counts it in the descriptor.
inline void ajouteEntete(BaseM& base, int numero, const QString& nom = QStringLiteral("PC")) {
    ajouteLigne(base.grilles.Grille_M,
                {QString::number(numero), QStringLiteral("01/01/1999"), QStringLiteral("aucune."),
                 nom, QStringLiteral("SN") + QString::number(numero)});
    base.info.iNbFeuille += 1;
    base.info.iDernierNumero = iGetMaxGrid(base.grilles.Grille_M, 0);
}

} // namespace zolta::test
