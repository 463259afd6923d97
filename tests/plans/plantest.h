#pragma once

#include "core/messages.h"
#include "core/textstore.h"
#include "materiel/basem.h"
#include "plans/etatplans.h"
#include "support/fakeui.h"
#include "support/printto.h"

#include <QString>
#include <QStringList>
#include <ostream>

namespace zolta::test {

// A plan set with a scripted Ui, its unsaved-change reports counted, and one plan made
// current when asked.
struct PlansTest {
    FakeUi ui;
    EtatPlans etat;
    int modifs = 0;
    int modifsBase = 0;

    PlansTest() {
        etat.modifications.planModifie = [this] { ++modifs; };
        etat.modifications.baseModifiee = [this] { ++modifsBase; };
    }

    Plan& nouveauPlan(const QString& titre = QStringLiteral("Plan A")) {
        etat.bNouveauPlan(titre);
        return *etat.planCourant();
    }

    // An icon placed at (x, y) from a description, as the dialog's validation makes it.
    int icone(int type, int x, int y, const QString& nom = QString(), bool infos = false,
              int feuille = 0) {
        DescriptionMateriel d;
        d.sNomMateriel = nom;
        d.sNumSerie = nom.isEmpty() ? QString() : QStringLiteral("S-") + nom;
        d.bInfos = infos;
        d.iNumFeuille = feuille;
        etat.PressionSurface(x, y);
        return etat.CreateImage(d, type, true);
    }

    QStringList entrees() const {
        QStringList r;
        for (const auto& e : etat.planCourant()->ListeM())
            r << e.texte;
        return r;
    }
};

// A linked base holding sheets with the given numbers (column 10: the icon kind).
struct BaseTest {
    TextStore textes;
    BaseM base{textes};

    explicit BaseTest(std::initializer_list<int> numeros) {
        base.info.sChemin = QStringLiteral("/parc/PARC.MKB");
        GridTable& m = base.grilles.Grille_M;
        int row = 0;
        for (const int n : numeros) {
            if (row > 0)
                m.appendRow();
            m.setCell(row, 0, QString::number(n));
            m.setCell(row, 10, QStringLiteral("3"));
            ++row;
        }
        base.info.iNbFeuille = row;
    }
};

} // namespace zolta::test
