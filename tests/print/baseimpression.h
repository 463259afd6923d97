#pragma once

#include "core/gridtable.h"
#include "core/textstore.h"
#include "materiel/basem.h"

#include <QString>
#include <QStringList>

namespace zolta::test {

// A hardware base in memory for the printouts: its own, with its own text store, or one
// given (the application's).
struct BaseImpression {
    TextStore textesPropres;
    BaseM basePropre{textesPropres};
    BaseM& base;

    BaseImpression() : base(basePropre) { base.info.sNomCourt = QStringLiteral("PARC.MKB"); }
    explicit BaseImpression(BaseM& autre) : base(autre) {
        base.info.sNomCourt = QStringLiteral("PARC.MKB");
    }

    // A row holding the given cells, the others "-1", as the table operations give them.
    static int ligne(GridTable& table, const QStringList& cells) {
        int row = 0;
        if (table.rows() > 1 || !table.cell(0, 0).isEmpty()) {
            table.appendRow();
            row = table.rows() - 1;
        }
        table.fillRow(row, QStringLiteral("-1"));
        for (int col = 0; col < cells.size(); ++col)
            table.setCell(row, col, cells.at(col));
        return row;
    }

    // A sheet's header row; returns its row of Grille_M.
    int feuille(int numero, const QString& nom, const QString& cout = QStringLiteral("-1"),
                const QString& fournisseur = QStringLiteral("-1")) {
        base.info.iNbFeuille += 1;
        return ligne(base.grilles.Grille_M,
                     {QString::number(numero), QStringLiteral("01/02/1999"),
                      QStringLiteral("03/04/2000"), nom, QStringLiteral("SN-") + nom,
                      QStringLiteral("PC Compatible"), QStringLiteral("Compta"), fournisseur,
                      QStringLiteral("NOEUD"), cout, QStringLiteral("0")});
    }

    // A row a deleted sheet left behind, stale cells and all.
    void ligneLibre() {
        ligne(base.grilles.Grille_M,
              {QStringLiteral("-1"), QString(), QString(), QStringLiteral("FANTOME")});
    }

    // Software entries "Logiciel 1" to "Logiciel n": a section of n + 5 lines on paper.
    void logiciels(int numero, int n) {
        for (int k = 1; k <= n; ++k)
            ligne(base.grilles.SOFT_Grille,
                  {QString::number(numero), QStringLiteral("Logiciel ") + QString::number(k)});
    }

    // A note of n lines "note 1" to "note n": a section of n + 4 lines on paper.
    void note(int numero, int n) {
        QStringList lignes;
        for (int k = 1; k <= n; ++k)
            lignes << QStringLiteral("note ") + QString::number(k);
        const QString bloc = base.textes.sNouveauTexte(lignes.join(QStringLiteral("\r\n")));
        ligne(base.grilles.NOTE_Grille, {QString::number(numero), bloc});
    }
};

} // namespace zolta::test
