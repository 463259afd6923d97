/*
 * Drives EtatPlans through the PlansTest fixture, whose scripted ui is fed prompt answers and
 * button replies and returns the infos and questions shown, and whose modifs counter tallies
 * reported unsaved changes. The tests cover slot allocation up to NbSlots, title trimming and
 * uniqueness, renaming, the new-plan command, deletion by the user versus the closing of a
 * workspace, the per-plan selection, background pictures and sizing, and the one-step restore of a
 * deleted plan. Table-driven tests build a fresh PlansTest for each case so no state carries over.
 */
#include "plantest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zolta;
using namespace zolta::test;

// Twenty-one creations fill every slot, each counted once in modifs. Then slots 7 and 3 are freed,
// and the next plan must take 3, the lowest free slot, rather than 7.
TEST(EtatPlans, CreationFillsTheLowestFreeSlotUpTo21) {
    PlansTest t;
    for (int i = 0; i < EtatPlans::NbSlots; ++i)
        ASSERT_TRUE(t.etat.bNouveauPlan(QString("Plan %1").arg(i)));
    EXPECT_EQ(t.etat.iNbrePlan(), 21);
    EXPECT_EQ(t.modifs, 21);
    EXPECT_FALSE(t.ui.busy);

    // A 22nd creation is refused with MsgPlansComplets, and the plan count stays at 21.
    EXPECT_FALSE(t.etat.bNouveauPlan("Plan 22"));
    EXPECT_EQ(t.ui.infos(), QStringList{MsgPlansComplets});
    EXPECT_EQ(t.etat.iNbrePlan(), 21);
    // The menu command refuses before asking for a title.
    EXPECT_FALSE(t.etat.CommandeNouveauPlan());
    EXPECT_EQ(t.ui.unexpected, 0);
    // infos() still holds the earlier message, so the command's refusal shows up as a second
    // MsgPlansComplets.
    EXPECT_EQ(t.ui.infos(), QStringList({MsgPlansComplets, MsgPlansComplets}));

    t.etat.DetruitPlan(7);
    t.etat.DetruitPlan(3);
    // A freed slot reads -1 in tSlotPlan, and an occupied one holds its own index, as slot 3 does
    // again after the creation.
    EXPECT_EQ(t.etat.tSlotPlan()[3], -1);
    ASSERT_TRUE(t.etat.bNouveauPlan("Nouveau"));
    EXPECT_EQ(t.etat.iIdPlan(), 3);
    EXPECT_EQ(t.etat.tSlotPlan()[3], 3);
}

TEST(EtatPlans, TitlesAreTrimmedAndUnique) {
    PlansTest t;
    ASSERT_TRUE(t.etat.bNouveauPlan("  Atelier "));
    EXPECT_EQ(t.etat.plan(0)->titre(), "Atelier");
    // Titles are compared after trimming, so "Atelier  " clashes with the stored "Atelier". The
    // comparison is case-sensitive, so "atelier" still makes a second plan.
    EXPECT_FALSE(t.etat.bNouveauPlan("Atelier  "));
    EXPECT_EQ(t.ui.infos(), QStringList{MsgTitreExistant});
    EXPECT_TRUE(t.etat.bNouveauPlan("atelier")); // case counts
    EXPECT_EQ(t.etat.iNbrePlan(), 2);
}

TEST(EtatPlans, Rename) {
    struct Case {
        const char* name;
        QString answer;
        bool valider;
        QString title; // of plan 1 afterwards
        bool modified;
        QStringList infos;
    };
    // Blank answers, a cancelled prompt and the plan's own title leave the title unchanged without
    // any message. A clash or an unstorable character leaves it unchanged with the message given.
    const Case cases[] = {
        {"new title, trimmed", " Bureaux ", true, "Bureaux", true, {}},
        {"blank", "   ", true, "Étage", false, {}},
        {"cancelled", "Bureaux", false, "Étage", false, {}},
        {"title of another plan", "Rez", true, "Étage", false, {MsgTitreExistant}},
        {"its own title", "Étage", true, "Étage", false, {}},
        {"character the file cannot hold",
         "Étage →",
         true,
         "Étage",
         false,
         {"Les caractères « → » ne peuvent pas être enregistrés dans la Base Zolta : "
          "choisissez un autre titre."}},
    };
    for (const Case& c : cases) {
        PlansTest t;
        t.nouveauPlan("Rez");
        t.nouveauPlan("Étage");
        // Clearing modifs drops the two creations, so only the rename can be counted.
        t.modifs = 0;
        t.ui.prompt(c.valider, c.answer);
        // The last plan created becomes current, so the rename acts on slot 1, "Étage".
        t.etat.CommandeRenommerPlan();
        EXPECT_EQ(t.etat.plan(1)->titre(), c.title) << c.name;
        EXPECT_EQ(t.modifs > 0, c.modified) << c.name;
        EXPECT_EQ(t.ui.infos(), c.infos) << c.name;
    }
}

TEST(EtatPlans, NewPlanCommand) {
    struct Case {
        const char* name;
        bool valider;
        QString answer;
        bool created;
        QStringList infos;
    };
    // A taken title shows two infos, MsgTitreExistant then the stop message, whereas a cancel or a
    // blank title stops silently.
    const Case cases[] = {
        {"typed", true, "  Sous-sol ", true, {}},
        {"cancelled", false, "Sous-sol", false, {}},
        {"blank", true, "   ", false, {}},
        {"taken", true, "Rez", false, {MsgTitreExistant, "Création de plan stoppée."}},
    };
    for (const Case& c : cases) {
        PlansTest t;
        t.nouveauPlan("Rez");
        t.ui.prompt(c.valider, c.answer);
        EXPECT_EQ(t.etat.CommandeNouveauPlan(), c.created) << c.name;
        EXPECT_EQ(t.etat.iNbrePlan(), c.created ? 2 : 1) << c.name;
        EXPECT_EQ(t.ui.infos(), c.infos) << c.name;
        EXPECT_FALSE(t.ui.busy) << c.name;
    }
}

// The user's deletions count as unsaved changes; the closing of a workspace does not.
TEST(EtatPlans, Deletion) {
    PlansTest t;
    t.nouveauPlan("Rez");
    t.icone(0, 10, 10, "A");
    t.icone(9, 10, 10, "B");
    t.nouveauPlan("Étage");
    t.icone(3, 10, 10, "C");
    EXPECT_EQ(t.etat.iNbreIcones(), 3);
    t.modifs = 0;

    // With IDNO queued, bSupprimePlan with true asks its confirmation, keeps the plan and counts
    // nothing.
    t.ui.answer(IDNO);
    EXPECT_FALSE(t.etat.bSupprimePlan(1, true));
    EXPECT_EQ(t.ui.questions(), QStringList{"Confirmez-vous la suppression du Plan : Étage ?"});
    EXPECT_EQ(t.modifs, 0);

    // The two replies are used in order: the first close is refused and the second accepted, each
    // time with the differently worded close question.
    t.ui.answer(IDNO).answer(IDYES);
    EXPECT_FALSE(t.etat.bFermeturePlan(0));
    EXPECT_TRUE(t.etat.bFermeturePlan(0));
    EXPECT_EQ(t.ui.questions().last(), "Confirmez-vous la suppression du plan : \r\nRez");
    // Closing Rez removes its two icons and leaves Étage's one. It also leaves no current plan
    // (-1) and counts exactly one change.
    EXPECT_EQ(t.etat.iNbrePlan(), 1);
    EXPECT_EQ(t.etat.iNbreIcones(), 1);
    EXPECT_EQ(t.etat.iIdPlan(), -1);
    EXPECT_EQ(t.modifs, 1);
    // Slot 0 is now empty and -1 is out of range, so both calls refuse.
    EXPECT_FALSE(t.etat.bSupprimePlan(0, false));
    EXPECT_FALSE(t.etat.bSupprimePlan(-1, false));

    QList<int> menusIcone;
    QList<bool> menusPlan;
    QObject::connect(&t.etat, &EtatPlans::activeMenusIcone, [&](int m) { menusIcone << m; });
    QObject::connect(&t.etat, &EtatPlans::activeMenusPlan, [&](bool b) { menusPlan << b; });
    // DetruitPlan, the workspace-closing path, removes the last plan without adding to modifs. It
    // signals once with icon menus 0 and plan menus disabled.
    t.etat.DetruitPlan(1);
    EXPECT_EQ(t.etat.iNbrePlan(), 0);
    EXPECT_EQ(t.etat.iNbreIcones(), 0);
    EXPECT_EQ(t.modifs, 1);
    EXPECT_EQ(menusIcone, QList<int>{0});
    EXPECT_EQ(menusPlan, QList<bool>{false});
}

// The selection belongs to its plan: another plan becoming current clears it, so that
// the icon commands never act on the icon of the same number elsewhere.
TEST(EtatPlans, AnotherPlanClearsTheSelection) {
    PlansTest t;
    t.nouveauPlan("Rez");
    const int a = t.icone(4, 100, 100, "A");
    t.nouveauPlan("Étage");
    t.icone(4, 100, 100, "B");

    t.etat.ActivePlan(0);
    t.etat.SelectionneIcone(a, 4, true);
    // Activating the plan that is already current keeps the selection. Only the switch to slot 1
    // clears the type, icon, selection kind and the icon's selectionne flag.
    t.etat.ActivePlan(0); // the same plan again keeps it
    EXPECT_EQ(t.etat.iTypeIconeChoisie(), 4);
    t.etat.ActivePlan(1);
    EXPECT_EQ(t.etat.iTypeIconeChoisie(), -1);
    EXPECT_EQ(t.etat.iIconeChoisie(), -1);
    EXPECT_EQ(t.etat.iSelection(), EtatPlans::Selection::Rien);
    EXPECT_FALSE(t.etat.plan(0)->icone(a)->selectionne);
    // With nothing selected, bSupprimeIcone refuses, and Étage's icon survives.
    EXPECT_FALSE(t.etat.bSupprimeIcone());
    EXPECT_EQ(t.etat.iNbreIcones(), 2);
}

TEST(EtatPlans, BackgroundPicture) {
    PlansTest t;
    Plan& p = t.nouveauPlan();
    t.modifs = 0;
    // With no picture set, automatic sizing refuses and only shows a message.
    t.etat.CommandeFondAuto(QSize(20000, 9000));
    EXPECT_EQ(t.ui.infos(), QStringList{"Aucune image n'est insérer en fond sur le Plan, "
                                        "dimensionnement impossible."});

    // In the path, ł and ź cannot be stored but ó can, so the refusal quotes just those two
    // characters and modifs stays 0.
    EXPECT_FALSE(t.etat.CommandeImageFond("/img/łódź.gif", QSize(20000, 9000)));
    EXPECT_EQ(t.ui.infos().size(), 2);
    EXPECT_TRUE(t.ui.infos().last().contains("« łź »"));
    EXPECT_EQ(t.modifs, 0);
    EXPECT_TRUE(t.etat.CommandeImageFond("/img/site.gif", QSize(20000, 9000)));
    EXPECT_EQ(p.sFondPlan(), "/img/site.gif");
    // Setting a picture counts one change but leaves the surface at its default size.
    EXPECT_EQ(p.tailleSurface(), Plan::TailleSurfaceDefaut);
    EXPECT_EQ(t.modifs, 1);

    // Automatic sizing fits the surface to the size passed and sets the mark. While the mark is
    // set, a new picture resizes the surface to that picture's size.
    t.etat.CommandeFondAuto(QSize(20000, 9000));
    EXPECT_EQ(p.tailleSurface(), QSize(20000, 9000));
    EXPECT_TRUE(t.etat.bMarqueFondAuto());
    t.etat.CommandeImageFond("/img/petit.bmp", QSize(3000, 2000));
    EXPECT_EQ(p.tailleSurface(), QSize(3000, 2000));
    // A second CommandeFondAuto clears the mark and returns the surface to its default size.
    t.etat.CommandeFondAuto(QSize(3000, 2000));
    EXPECT_EQ(p.tailleSurface(), Plan::TailleSurfaceDefaut);
    EXPECT_FALSE(t.etat.bMarqueFondAuto());
    EXPECT_EQ(t.modifs, 2); // sizing is no change of the workspace
}

// A plan deleted by the user is kept whole: Annuler right after brings it back in its slot
// with its icons, labels, links, picture, place and history.
TEST(EtatPlans, ADeletedPlanComesBackWhole) {
    PlansTest t;
    t.nouveauPlan("Rez");
    Plan& etage = t.nouveauPlan("Étage");
    // Only the first icon is made inside a recorded edit, and the restored history must still hold
    // that edit.
    t.etat.debutEdition("la création de l'icone");
    const int serveur = t.icone(3, 600, 900, "SRV-FICHIERS", true, 12);
    t.etat.finEdition();
    t.icone(9, 2400, 900, "IMP-ACCUEIL", true, 14);
    ASSERT_TRUE(t.etat.CommandeImageFond("/plans/etage.bmp", QSize(9000, 6000)));
    etage.setPlacement(QRect(1200, 600, 8000, 5000));
    etage.setEtatFenetre(Plan::Agrandi);
    // The icon, its label and the list entries are snapshotted before the deletion, to be compared
    // with the restored plan.
    const Plan::Icone avant = *etage.icone(serveur);
    const Plan::Label label = *etage.label(avant.label);
    const QStringList entrees = t.entrees();
    EXPECT_EQ(t.etat.iNbreIcones(), 2);

    QList<int> detruits;
    QList<int> crees;
    QObject::connect(&t.etat, &EtatPlans::planDetruit, [&](int s) { detruits << s; });
    QObject::connect(&t.etat, &EtatPlans::planCree, [&](int s) { crees << s; });
    t.ui.answer(IDYES);
    ASSERT_TRUE(t.etat.bFermeturePlan(1));
    // The confirmation's default button is IDNO.
    EXPECT_EQ(t.ui.messages().back().defaut, IDNO);
    EXPECT_EQ(detruits, QList<int>{1});
    EXPECT_EQ(t.etat.plan(1), nullptr);
    EXPECT_EQ(t.etat.iNbrePlan(), 1);
    EXPECT_EQ(t.etat.iNbreIcones(), 0);
    // The deleted plan leaves its slot and the icon count, but planSupprime holds it.
    ASSERT_NE(t.etat.planSupprime(), nullptr);
    EXPECT_EQ(t.etat.planSupprime()->titre(), "Étage");

    ASSERT_TRUE(t.etat.bRestaurePlanSupprime());
    EXPECT_EQ(crees, QList<int>{1});
    EXPECT_EQ(t.etat.planSupprime(), nullptr);
    // Restoring puts back the very same Plan object in slot 1, makes it current and emits planCree
    // once.
    ASSERT_EQ(t.etat.plan(1), &etage);
    EXPECT_EQ(t.etat.iIdPlan(), 1);
    EXPECT_EQ(t.etat.tSlotPlan()[1], 1);
    EXPECT_EQ(t.etat.iNbrePlan(), 2);
    EXPECT_EQ(t.etat.iNbreIcones(), 2);
    EXPECT_EQ(*etage.icone(serveur), avant);
    EXPECT_EQ(*etage.label(avant.label), label);
    EXPECT_EQ(etage.GrilleMateriel().cell(serveur, Plan::ColonneFeuille), "12");
    EXPECT_EQ(t.entrees(), entrees);
    EXPECT_EQ(etage.sFondPlan(), "/plans/etage.bmp");
    EXPECT_EQ(etage.placement(), QRect(1200, 600, 8000, 5000));
    EXPECT_EQ(etage.etatFenetre(), Plan::Agrandi);
    ASSERT_NE(t.etat.historique(1).aAnnuler(), nullptr);
    EXPECT_EQ(t.etat.historique(1).aAnnuler()->libelle, "la création de l'icone");
    // The holder is empty after one restore, so a second one fails.
    EXPECT_FALSE(t.etat.bRestaurePlanSupprime());
}

// Only right after: another plan made, an edit recorded or the workspace closed puts the
// deleted plan out of reach; a sheet deleted meanwhile is unlinked from it too.
TEST(EtatPlans, ADeletedPlanIsKeptOnlyUntilTheNextChange) {
    // Each sequence runs on a fresh fixture right after Étage is deleted: a new plan, a recorded
    // edit on Rez, or DetruitPlan on Rez. Every one must leave nothing to restore.
    const std::pair<const char*, std::function<void(PlansTest&)>> suites[] = {
        {"nouveau plan", [](PlansTest& t) { t.nouveauPlan("Combles"); }},
        {"édition",
         [](PlansTest& t) {
             t.etat.ActivePlan(0);
             t.etat.debutEdition("la création de l'icone");
             t.icone(0, 100, 100, "PC-ACCUEIL");
             t.etat.finEdition();
         }},
        {"fermeture", [](PlansTest& t) { t.etat.DetruitPlan(0); }},
    };
    for (const auto& [quoi, suite] : suites) {
        SCOPED_TRACE(quoi);
        PlansTest t;
        t.nouveauPlan("Rez");
        t.nouveauPlan("Étage");
        t.icone(3, 600, 900, "SRV", true, 12);
        // With false and no reply queued, the deletion goes through.
        ASSERT_TRUE(t.etat.bSupprimePlan(1, false));
        suite(t);
        EXPECT_EQ(t.etat.planSupprime(), nullptr);
        EXPECT_FALSE(t.etat.bRestaurePlanSupprime());
    }

    PlansTest t;
    t.nouveauPlan("Rez");
    t.nouveauPlan("Étage");
    const int serveur = t.icone(3, 600, 900, "SRV", true, 12);
    ASSERT_TRUE(t.etat.bSupprimePlan(1, false));
    // Unlinking sheet 12 while Étage is held returns 0, yet the restored icon's sheet column reads
    // "0", so the held plan was unlinked too.
    EXPECT_EQ(t.etat.DelieFeuille(12), 0);
    ASSERT_TRUE(t.etat.bRestaurePlanSupprime());
    EXPECT_EQ(t.etat.plan(1)->GrilleMateriel().cell(serveur, Plan::ColonneFeuille), "0");
}
