// Annuler in the progress window of a large base's read: the program stays as it was,
// whichever road read the base.

#include "appfixture.h"
#include "support/grandebase.h"

using namespace zolta;
using namespace zolta::test;

namespace {

using Progression = AppFixture;

// What a stopped read must not change.
QStringList programme(AppState& e) {
    QStringList p{e.travail.sNomBaseZolta,
                  e.travail.sNomBaseM,
                  QString::number(e.travail.iNbreFeuille),
                  QString::number(e.base.info.iNbFeuille),
                  QString::number(e.iModifie()),
                  QString::number(e.plans.iNbrePlan())};
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot)
        if (const Plan* plan = e.plans.plan(slot))
            p << plan->titre();
    return p;
}

QStringList actifs(const CommandState& c) {
    QStringList a;
    for (const auto& entry : menuItemSpecs())
        if (*entry.name && c.isEnabled(QString::fromUtf8(entry.name)))
            a << QString::fromUtf8(entry.name);
    return a;
}

} // namespace

TEST_F(Progression, AStoppedReadLeavesTheOpenWorkspace) {
    demarre();
    const QString w = espace("W.zlt", base("base3.mkb", "Parc.mkb"), {"Atelier"});
    ouvre(w);
    ASSERT_EQ(etat().travail.iNbreFeuille, 3);
    const QString grande = dir.write("Grande.mkb", texteGrandeBase(4000));
    const QString g = espace("G.zlt", grande, {"Etage", "Sous-sol"});
    const QStringList avant = programme(etat());
    const QStringList menusAvant = actifs(menus());

    // Another workspace handed over, or the large base opened alone.
    for (const QString& fichier : {g, grande}) {
        ui.stopProgressAt(25);
        app->OuvreFichierDemande(fichier);
        EXPECT_EQ(programme(etat()), avant) << qPrintable(fichier);
        EXPECT_EQ(actifs(menus()), menusAvant) << qPrintable(fichier);
        ASSERT_FALSE(ui.progressRuns.empty());
        EXPECT_TRUE(ui.progressRuns.back().cancellable);
        EXPECT_EQ(ui.progressRuns.back().percents.back(), 25);
    }
    // Another base linked to the workspace.
    ui.answer(IDYES);
    ui.openFile(grande);
    ui.stopProgressAt(60);
    app->CommandeLierMateriel();
    EXPECT_EQ(programme(etat()), avant);
    EXPECT_EQ(valeur(w, "Infos Plans", "DataPlan"), etat().travail.sNomBaseM);

    // Read to its end, the workspace opens.
    app->OuvreFichierDemande(g);
    EXPECT_EQ(etat().travail.sNomBaseZolta, g);
    EXPECT_EQ(etat().travail.iNbreFeuille, 4000);
    EXPECT_EQ(etat().plans.iNbrePlan(), 2);
    EXPECT_TRUE(ui.errors().isEmpty());
    EXPECT_TRUE(ui.allAnswersUsed());
}
