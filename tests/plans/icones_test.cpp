/*
 * Exercises icon handling in EtatPlans through the PlansTest fixture. It covers creating icons and
 * reusing their rows in the plan's grids, selecting icons and the ListeM list, deleting with
 * questions answered by the fixture's ui, dragging and arrow-key moves, where a new icon is
 * placed, and the create/modify dialog with its validation. It also covers the label text helpers,
 * the kind strip, links to sheets of a BaseTest base and the information window. Each test builds
 * its own PlansTest and plan, so nothing carries over between tests. t.modifs is reset to zero
 * wherever only the changes made by later steps are counted.
 */
#include "materiel/colonnes.h"
#include "plans/bandeicones.h"
#include "plans/planstorage.h"
#include "plantest.h"

#include <gtest/gtest.h>
#include <optional>

using namespace zolta;
using namespace zolta::test;

TEST(Icones, RowsAndPlaces) {
    PlansTest t;
    Plan& p = t.nouveauPlan();
    // In an empty plan the first icon takes row 0, at the place that was asked for.
    EXPECT_EQ(t.icone(0, 2000, 1500, "A"), 0);
    EXPECT_EQ(p.icone(0)->left, 2000);
    // Without another press the next icon goes beside the last one.
    DescriptionMateriel d;
    // With no press, the place is beside the previous icon: 2000 + 481 = 2481 on the same top,
    // 1500. The same 481 is the label's offset from its icon.
    EXPECT_EQ(t.etat.CreateImage(d, 5, true), 1);
    EXPECT_EQ(QPoint(p.icone(1)->left, p.icone(1)->top), QPoint(2481, 1500));
    // A press inside an icon is a grab point, not a place on the plan.
    t.etat.PressionIcone(1, 100, 200);
    EXPECT_EQ(t.etat.CreateImage(d, 2, true), 2);
    // The grab press left the place alone, so the icon goes 481 further: 2481 + 481 = 2962.
    EXPECT_EQ(QPoint(p.icone(2)->left, p.icone(2)->top), QPoint(2962, 1500));
    // A place with negative coordinates is replaced by (10, 10).
    EXPECT_EQ(t.icone(7, -30, -1, "D"), 3);
    EXPECT_EQ(QPoint(p.icone(3)->left, p.icone(3)->top), QPoint(10, 10));

    // The freed row goes to the next icon, whatever its kind.
    t.etat.SelectionneIcone(1, 5, false);
    ASSERT_TRUE(t.etat.bSupprimeIcone());
    EXPECT_EQ(p.GrilleMateriel().cell(1, 5), "-1");
    EXPECT_EQ(p.GrilleMateriel().cell(1, 10), "-1");
    // Two new printers: the first takes the freed row 1, and the second takes row 4, after rows 0
    // to 3.
    EXPECT_EQ(t.icone(9, 0, 0), 1);
    EXPECT_EQ(t.icone(9, 0, 0), 4);
    // Rows 0 to 4 are all in use again, so the state and the plan both count five.
    EXPECT_EQ(t.etat.iNbreIcones(), 5);
    EXPECT_EQ(p.nombreIcones(), 5);
    // Label rows are never handed out again.
    EXPECT_EQ(p.icone(1)->label, 4);
    EXPECT_EQ(p.GrilleLabel().cell(1, 1), "-1");

    // Kind 10 is not a known kind (sNomTypeIcone(10) is empty too), so no row is taken and one
    // error is reported.
    EXPECT_EQ(t.etat.CreateImage(d, 10, true), -1);
    ASSERT_EQ(t.ui.errors().size(), 1);
    EXPECT_TRUE(t.ui.errors()[0].startsWith("CreateImage() : Création d'un nouveau matériel "
                                            "impossible, référence icone non connue."));
    EXPECT_EQ(t.modifs, 1); // the plan; CreateImage leaves it to its callers
}

TEST(Icones, CreationLeavesNothingSelected) {
    PlansTest t;
    Plan& p = t.nouveauPlan();
    QList<int> menus;
    // Records each activeMenusIcone emission, so the test can check that creation sends exactly
    // one, with -1.
    QObject::connect(&t.etat, &EtatPlans::activeMenusIcone, [&](int m) { menus << m; });
    const int n = t.icone(3, 500, 600, "SRV-1", true, 12);
    EXPECT_EQ(menus, QList<int>{-1});
    EXPECT_EQ(t.etat.iSelection(), EtatPlans::Selection::Rien);
    EXPECT_EQ(t.etat.iTypeIconeChoisie(), -1);
    EXPECT_EQ(t.etat.iIconeChoisie(), n);
    EXPECT_EQ(t.etat.curLabelImage(), -1);
    EXPECT_EQ(p.indexListeM(), -1);
    // After creation the place for the next icon is beside it, 500 + 481 = 981, where its label
    // also goes.
    EXPECT_EQ(QPoint(t.etat.fPosX(), t.etat.fPosY()), QPoint(981, 600));
    const Plan::Label& l = *p.label(p.icone(n)->label);
    // The caption's four lines are name, serial number, network address and central unit, the
    // order sLignesLabel splits them in. Here the network address is empty and the central unit is
    // the default.
    EXPECT_EQ(l.caption, "SRV-1\nS-SRV-1\n\nPC Compatible");
    EXPECT_TRUE(l.visible);
    EXPECT_EQ(QPoint(l.left, l.top), QPoint(981, 600));
    EXPECT_EQ(l.icone, n);
    EXPECT_EQ(p.GrilleLabel().cell(l.numero, 1), "2");
    // Column 10 of the material grid holds the linked sheet number, here 12.
    EXPECT_EQ(p.GrilleMateriel().cell(n, 10), "12");
    EXPECT_EQ(p.GrilleMateriel().cell(n, 3), QString::number(n));
    EXPECT_EQ(p.GrilleMateriel().cell(n, 0), "-1");
}

TEST(Icones, ListeMEntriesLeadToTheirIcons) {
    PlansTest t;
    Plan& p = t.nouveauPlan();
    // Three icons of different kinds, created in an order that differs from the list's order.
    t.icone(0, 0, 0, "compta-1");
    t.icone(9, 0, 0, "Imp:2.5");
    t.icone(6, 0, 0, "BUREAU");
    // Entries read "name - kind name" and come sorted without regard to case: BUREAU, compta-1,
    // Imp:2.5.
    EXPECT_EQ(t.entrees(), (QStringList{"BUREAU - Apple", "compta-1 - Micro-Ordinateur",
                                        "Imp:2.5 - Imprimante"}));
    // Entry 2 is the printer, in row 1, so choosing it makes that icon chosen and flags it as
    // selected.
    t.etat.ChoisitEntreeListeM(2);
    EXPECT_EQ(t.etat.iIconeChoisie(), 1);
    EXPECT_EQ(t.etat.iTypeIconeChoisie(), 9);
    EXPECT_EQ(p.indexListeM(), 2);
    EXPECT_TRUE(p.icone(1)->selectionne);
    // Selecting row 0 moves the list to its entry, compta-1 at index 1, and clears the printer's
    // flag.
    t.etat.SelectionneIcone(0, 0, true);
    EXPECT_EQ(p.indexListeM(), 1);
    EXPECT_FALSE(p.icone(1)->selectionne);
}

TEST(Icones, TabGoesThroughTheRowsInOrder) {
    struct Case {
        const char* name;
        int selected; // -1: none
        int expected;
    };
    // Rows 0, 2 and 3 hold icons, row 1 was freed.
    const Case cases[] = {
        {"nothing selected", -1, 0},
        {"skips the free row", 0, 2},
        {"next row", 2, 3},
        {"wraps", 3, 0},
    };
    for (const Case& c : cases) {
        PlansTest t;
        t.nouveauPlan();
        for (int i = 0; i < 3; ++i)
            t.icone(i == 1 ? 9 : 4, 0, 0, "X");
        // Deletes the printer in row 1. Y then takes that row and Z takes row 3.
        t.etat.SelectionneIcone(1, 9, false);
        t.etat.bSupprimeIcone();
        t.icone(0, 0, 0, "Y");
        t.icone(4, 0, 0, "Z");
        // Deleting row 1 again leaves icons in rows 0, 2 and 3.
        t.etat.SelectionneIcone(1, 0, false);
        t.etat.bSupprimeIcone();
        if (c.selected >= 0)
            t.etat.SelectionneIcone(c.selected, t.etat.planCourant()->icone(c.selected)->type,
                                    false);
        else
            t.etat.DeselectionneTout();
        t.etat.SelectionneIconeSuivante();
        EXPECT_EQ(t.etat.iIconeChoisie(), c.expected) << c.name;
        EXPECT_EQ(t.etat.iSelection(), EtatPlans::Selection::Icone) << c.name;
    }
    // A plan with no icons has nothing to step to, so the selection stays empty.
    PlansTest vide;
    vide.nouveauPlan();
    vide.etat.SelectionneIconeSuivante();
    EXPECT_EQ(vide.etat.iSelection(), EtatPlans::Selection::Rien);
}

TEST(Icones, DeleteTheSelection) {
    PlansTest t;
    Plan& p = t.nouveauPlan();
    // The counter is reset so that only the deletions below are counted.
    const int a = t.icone(0, 10, 10, "COMPTA-1", true);
    t.modifs = 0;

    t.etat.SelectionneIcone(a, 0, true);
    // The queued answer goes to the next question. IDNO keeps the icon and records no change.
    t.ui.answer(IDNO);
    t.etat.SupprimeSelection();
    // The question names the hardware the way its list entry does.
    EXPECT_EQ(t.ui.questions(),
              QStringList{"Désirez-vous supprimer le Matériel <COMPTA-1 - Micro-Ordinateur> ?"});
    EXPECT_TRUE(p.icone(a)->existe);
    EXPECT_EQ(t.modifs, 0);

    // The label goes, the icon stays and is saved without a label part.
    const int label = p.icone(a)->label;
    t.etat.SelectionneLabel(label);
    EXPECT_EQ(t.etat.iSelection(), EtatPlans::Selection::Label);
    // Selecting a label clears the chosen kind, so the question asked is about the label.
    EXPECT_EQ(t.etat.iTypeIconeChoisie(), -1);
    t.ui.answer(IDYES);
    t.etat.SupprimeSelection();
    EXPECT_EQ(t.ui.questions().last(), "Désirez-vous supprimer le Label sélectionné ?");
    EXPECT_FALSE(p.label(label)->visible);
    EXPECT_EQ(p.GrilleLabel().cell(label, 1), "-1");
    EXPECT_EQ(p.icone(a)->label, -1);
    // Fields of the saved record are joined by "#@#". With the label gone its last field is -1,
    // and no plan-info text is produced.
    EXPECT_EQ(sEnregistrementIcone(p, a), "0#@#0#@#10#@#10#@#-1");
    EXPECT_EQ(sInfoPlanIcone(p, a), QString());
    // The list entry stays while the icon exists.
    EXPECT_EQ(t.entrees(), QStringList{"COMPTA-1 - Micro-Ordinateur"});
    EXPECT_EQ(t.modifs, 1);

    t.etat.SelectionneIcone(a, 0, true);
    t.ui.answer(IDYES);
    t.etat.SupprimeSelection();
    // The icon is now flagged as not existing and leaves the list and the count. This deletion is
    // the second change.
    EXPECT_FALSE(p.icone(a)->existe);
    EXPECT_TRUE(t.entrees().isEmpty());
    EXPECT_EQ(t.etat.iNbreIcones(), 0);
    EXPECT_EQ(t.etat.iSelection(), EtatPlans::Selection::Rien);
    EXPECT_EQ(t.modifs, 2);

    t.etat.SupprimeSelection(); // nothing selected: no question
    EXPECT_EQ(t.ui.questions().size(), 3);
}

TEST(Icones, DragMovesIconAndLabel) {
    PlansTest t;
    Plan& p = t.nouveauPlan();
    const int a = t.icone(0, 1000, 1000, "A");
    t.modifs = 0;
    // Pressing 100,200 inside the icon and moving to the same point shows 1000+100, 1000+200.
    // Nothing moved, so ending the drag counts no change.
    t.etat.PressionIcone(a, 100, 200);
    EXPECT_EQ(t.etat.DeplaceIcone(a, 100, 200), "1100,1200 ");
    t.etat.FinDeplacement();
    EXPECT_EQ(t.modifs, 0);

    t.etat.PressionIcone(a, 100, 200);
    // Moving to 130,180 shifts the icon by (30, -20) to 1030,980. The display shows 1030+130,
    // 980+180, and the label follows to 1030 + 481 = 1511.
    EXPECT_EQ(t.etat.DeplaceIcone(a, 130, 180), "1160,1160 ");
    EXPECT_EQ(QPoint(p.icone(a)->left, p.icone(a)->top), QPoint(1030, 980));
    const Plan::Label& l = *p.label(p.icone(a)->label);
    EXPECT_EQ(QPoint(l.left, l.top), QPoint(1511, 980));
    // Dragging the label drags its icon.
    t.etat.PressionLabel(l.numero, 5, 5);
    t.etat.DeplaceLabel(l.numero, 15, 5);
    EXPECT_EQ(p.icone(a)->left, 1040);
    EXPECT_EQ(t.etat.iSelection(), EtatPlans::Selection::Rien);
    // Two FinDeplacement calls after one drag count a single change.
    t.etat.FinDeplacement();
    t.etat.FinDeplacement();
    EXPECT_EQ(t.modifs, 1);
    // Dragging does not move the place for the next icon: it stays at 1000 + 481 beside where the
    // icon was created.
    EXPECT_EQ(QPoint(t.etat.fPosX(), t.etat.fPosY()), QPoint(1481, 1000));

    EXPECT_EQ(AfficheCoordonnees(1230, 450), "1230,450 ");
    // The (-1, -1) pair gives an empty text.
    EXPECT_EQ(AfficheCoordonnees(-1, -1), "");
}

// The arrows move the selected icon, or the icon of the selected label, with its label: a
// step of the grid, or one pixel with Shift, never past the top or left edge.
TEST(Icones, ArrowsMoveTheSelectedIcon) {
    PlansTest t;
    Plan& p = t.nouveauPlan();
    const int a = t.icone(0, 1000, 130, "A", true);
    // Nothing is selected, so there is no keyboard icon and the move returns nullopt.
    EXPECT_EQ(t.etat.iIconeClavier(), -1);
    EXPECT_EQ(t.etat.DeplaceIconeClavier(1, 0), std::nullopt);
    t.modifs = 0;

    t.etat.SelectionneIcone(a, 0, false);
    // The grid step is 120. From 1000 the icon goes to the next multiple, 1080; from 130 it goes
    // to 120, then to 0.
    EXPECT_EQ(t.etat.DeplaceIconeClavier(1, 0), "1080,130 ");
    EXPECT_EQ(t.etat.DeplaceIconeClavier(0, -1), "1080,120 ");
    EXPECT_EQ(t.etat.DeplaceIconeClavier(0, -1), "1080,0 ");
    EXPECT_EQ(t.etat.DeplaceIconeClavier(0, -1), "1080,0 "); // the top edge
    // With a step of 15: 1080 - 15 = 1065 and 0 + 15 = 15.
    EXPECT_EQ(t.etat.DeplaceIconeClavier(-1, 1, 15), "1065,15 ");
    // Five moves but four changes, because the move blocked at the top edge changed nothing.
    EXPECT_EQ(t.modifs, 4);
    const Plan::Label& l = *p.label(p.icone(a)->label);
    EXPECT_EQ(QPoint(l.left, l.top), QPoint(1065 + 481, 15));

    t.etat.SelectionneLabel(l.numero);
    EXPECT_EQ(t.etat.iIconeClavier(), a);
    // Through the selected label, the move goes from 15 down to the next multiple of 120, and the
    // label stays selected.
    EXPECT_EQ(t.etat.DeplaceIconeClavier(0, 1), "1065,120 ");
    EXPECT_EQ(t.etat.iSelection(), EtatPlans::Selection::Label);
    // Far to the right and down, the surface grows to hold it.
    for (int i = 0; i < 100; ++i)
        t.etat.DeplaceIconeClavier(1, 1);
    // A hundred grid steps: 1065 goes first to 1080, then 99 × 120 further to 12960, and 120 + 100
    // × 120 = 12120.
    EXPECT_EQ(QPoint(p.icone(a)->left, p.icone(a)->top), QPoint(12960, 12120));
    EXPECT_GE(p.tailleSurface().width(), l.left + 1);
    EXPECT_GE(p.tailleSurface().height(), 12120 + Plan::HauteurIcone);
}

// A new icon goes where the user pressed on the current plan, or beside the icon made just
// before while that is in view; otherwise in the middle of the view.
TEST(Icones, PlaceOfANewIconInTheView) {
    PlansTest t;
    t.nouveauPlan("Rez-de-chaussée");
    const QRect vue(2000, 1000, 6000, 3000);
    const auto place = [&t] { return QPoint(t.etat.fPosX(), t.etat.fPosY()); };
    // With no press, the place is the view's middle, 5000,2500, less 240 on each axis: 4760,2260.
    t.etat.PlaceDansLaVue(vue);
    EXPECT_EQ(place(), QPoint(4760, 2260));

    t.etat.PressionSurface(2500, 1200);
    t.etat.PlaceDansLaVue(vue);
    EXPECT_EQ(place(), QPoint(2500, 1200));
    // Pressed, then scrolled away: the user's place all the same.
    t.etat.PlaceDansLaVue(QRect(9000, 6000, 3000, 2000));
    EXPECT_EQ(place(), QPoint(2500, 1200));
    t.etat.CreateImage(DescriptionMateriel{}, 0, true);
    t.etat.PlaceDansLaVue(vue);
    // The new icon is at 2500,1200, so the place beside it, 2981, is used while the view holds it.
    EXPECT_EQ(place(), QPoint(2981, 1200));
    // Scrolled away from the place beside it.
    t.etat.PlaceDansLaVue(QRect(9000, 6000, 3000, 2000));
    // That place is out of this view, so the middle of the view is used: 10500 - 240 and 7000 -
    // 240.
    EXPECT_EQ(place(), QPoint(10260, 6760));
    // Pressed on another plan.
    t.etat.PressionSurface(2500, 1200);
    t.nouveauPlan("Etage");
    t.etat.PlaceDansLaVue(vue);
    // The press belongs to the other plan, so this plan uses the middle of the view.
    EXPECT_EQ(place(), QPoint(4760, 2260));
    // A view smaller than an icon: its middle, never left of or above the plan.
    t.etat.PlaceDansLaVue(QRect(0, 0, 200, 200));
    // 100 - 240 is negative and is raised to 0 on both axes.
    EXPECT_EQ(place(), QPoint(0, 0));
}

TEST(Icones, ModifySameKind) {
    PlansTest t;
    Plan& p = t.nouveauPlan();
    const int a = t.icone(4, 100, 100, "POSTE", false);
    t.etat.SelectionneIcone(a, 4, true);
    // Its label was deleted: the change gives it a new one beside it.
    t.etat.SelectionneLabel(p.icone(a)->label);
    t.etat.SupprimeLabel();
    t.modifs = 0;

    SaisieMateriel s;
    ASSERT_TRUE(t.etat.OuvreSaisieModification(s));
    EXPECT_EQ(s.caption, "Modification d'un Matériel");
    EXPECT_EQ(s.texteValider, "Modifier");
    EXPECT_EQ(s.bande.tag, 4);
    EXPECT_EQ(s.description.sNomMateriel, "");
    s.description.sNomMateriel = "POSTE-2";
    s.description.sNumSerie = "N2";
    s.description.bInfos = true;
    // Validation applies the dialog's values. ModifieIcone then rebuilds the label from them,
    // beside the icon at 100 + 481 = 581.
    ASSERT_TRUE(t.etat.ValideSaisie(s));
    t.etat.ModifieIcone(s);
    const Plan::Label& l = *p.label(p.icone(a)->label);
    EXPECT_EQ(l.caption, "POSTE-2\nN2\n\nPC Compatible");
    EXPECT_TRUE(l.visible);
    EXPECT_EQ(QPoint(l.left, l.top), QPoint(581, 100));
    // The list names the hardware as it is now called.
    EXPECT_EQ(t.entrees(), QStringList{"POSTE-2 - Station travail"});
    EXPECT_EQ(t.modifs, 1);
}

TEST(Icones, ModifyKindReplacesTheIcon) {
    BaseTest b{12};
    PlansTest t;
    t.etat.setBaseM(&b.base);
    Plan& p = t.nouveauPlan();
    t.icone(0, 0, 0, "AUTRE");
    const int a = t.icone(3, 700, 800, "SRV", true, 12);
    // Just created: chosen but not selected.
    SaisieMateriel s;
    ASSERT_TRUE(t.etat.OuvreSaisieModification(s));
    // The dialog is filled from the chosen icon, which is linked to sheet 12. With a sheet linked,
    // its texts are hidden and the sheet command is 2.
    EXPECT_EQ(s.description.iNumFeuille, 12);
    EXPECT_FALSE(s.textesVisibles);
    EXPECT_EQ(s.LabelNom, "Nom du matériel : SRV");
    EXPECT_EQ(s.LabelNumFeuille, "Description détaillée à partir de la Feuille n° 12");
    EXPECT_EQ(s.iCommandeFeuille, 2);
    // Changing the kind writes the new kind, 5, into row 0 of the base's Grille_M and counts one
    // base change.
    s.ChoisitType(5);
    ASSERT_TRUE(t.etat.ValideSaisie(s));
    EXPECT_EQ(b.base.grilles.Grille_M.cell(0, 10), "5");
    EXPECT_EQ(t.modifsBase, 1);
    t.etat.ModifieIcone(s);
    EXPECT_TRUE(t.ui.errors().isEmpty());
    // The icon is replaced by one of the new kind in the same row and place, still linked to sheet
    // 12 and with its label rebuilt.
    const Plan::Icone& n = *p.icone(a); // the freed row was taken again
    EXPECT_EQ(n.type, 5);
    EXPECT_EQ(QPoint(n.left, n.top), QPoint(700, 800));
    EXPECT_EQ(p.label(n.label)->caption, "SRV\nS-SRV\n\nPC Compatible");
    EXPECT_EQ(p.GrilleMateriel().cell(a, 10), "12");
    EXPECT_EQ(t.entrees(), (QStringList{"AUTRE - Micro-Ordinateur", "SRV - Calculateur"}));
    EXPECT_EQ(t.etat.iNbreIcones(), 2);
}

TEST(Icones, ModifyDropsTheLinkToAMissingSheet) {
    BaseTest b{7};
    PlansTest t;
    t.etat.setBaseM(&b.base);
    Plan& p = t.nouveauPlan();
    const int a = t.icone(1, 0, 0, "T", false, 40);
    SaisieMateriel s;
    // The base has only sheet 7, so opening the dialog drops the link to sheet 40. Column 10
    // becomes "0" and the texts and details are shown.
    ASSERT_TRUE(t.etat.OuvreSaisieModification(s));
    EXPECT_EQ(s.description.iNumFeuille, 0);
    EXPECT_EQ(p.GrilleMateriel().cell(a, 10), "0");
    EXPECT_TRUE(s.textesVisibles);
    EXPECT_TRUE(s.detailsActif);

    // A deleted icon cannot be opened.
    t.etat.SelectionneIcone(a, 1, false);
    t.etat.bSupprimeIcone();
    EXPECT_FALSE(t.etat.OuvreSaisieModification(s));
}

// Details is offered once a base is linked, a new empty one included: it makes the base's
// first sheet.
TEST(Icones, DetailsOnceABaseIsLinked) {
    const struct {
        const char* name;
        int feuilles; // -1: no base
        bool details;
    } cases[] = {
        {"no base", -1, false}, {"new empty base", 0, true}, {"base with sheets", 2, true}};
    for (const auto& c : cases) {
        PlansTest t;
        std::optional<BaseTest> b;
        if (c.feuilles == 0)
            b.emplace(std::initializer_list<int>{});
        else if (c.feuilles > 0)
            b.emplace(std::initializer_list<int>{4, 7});
        if (b)
            t.etat.setBaseM(&b->base);
        t.nouveauPlan();
        EXPECT_EQ(t.etat.OuvreSaisieNouveau().detailsActif, c.details) << c.name;
        t.icone(0, 100, 100, "PC");
        SaisieMateriel s;
        ASSERT_TRUE(t.etat.OuvreSaisieModification(s)) << c.name;
        EXPECT_EQ(s.detailsActif, c.details) << c.name;
    }
}

TEST(Icones, DialogValidation) {
    struct Case {
        const char* name;
        QString nom, serie, reseau, uc;
        QString message; // empty: validated
    };
    // 100 characters long. The "too long" case totals 100 + 2 + 100 = 202 characters across name,
    // serial number and network address.
    const QString longue(100, QChar('x'));
    const Case cases[] = {
        {"serial blank first", "   ", "   ", "", "", MsgNumSerieObligatoire},
        {"name blank", "", "S1", "", "", MsgNomObligatoire},
        {"bar", "A|B", "S1", "", "", MsgSeparateurInterdit},
        {"record separator", "A", "S1", "N#@#1", "", MsgSeparateurInterdit},
        {"too long", longue, "S1", longue, "",
         "La description du matériel est trop longue : 202 caractères au total pour 188 au "
         "plus. Raccourcissez-la."},
        {"not Windows-1252", "Poste ł", "S1", "", "",
         "Les caractères « ł » ne peuvent pas être enregistrés dans la Base Zolta : "
         "remplacez-les."},
        {"valid", "POSTE", "S1", "", "PC", ""},
    };
    for (const Case& c : cases) {
        PlansTest t;
        Plan& p = t.nouveauPlan();
        t.modifs = 0;
        SaisieMateriel s = t.etat.OuvreSaisieNouveau();
        EXPECT_FALSE(s.detailsActif) << c.name; // no base to make a sheet in
        s.description = {0, 0, c.nom, c.serie, c.reseau, c.uc, false};
        s.ChoisitType(9);
        const bool ok = t.etat.ValideSaisie(s);
        EXPECT_EQ(ok, c.message.isEmpty()) << c.name;
        EXPECT_EQ(t.ui.infos(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.name;
        // An icon is made, and one change counted, only when validation succeeds.
        EXPECT_EQ(p.nombreIcones(), ok ? 1 : 0) << c.name;
        EXPECT_EQ(t.modifs, ok ? 1 : 0) << c.name;
        if (ok) {
            EXPECT_EQ(p.icone(0)->type, 9);
        }
    }
}

TEST(Icones, LabelLines) {
    struct Case {
        QString caption;
        QStringList lignes;
    };
    const Case cases[] = {
        {"A\nB\nC\nD", {"A", "B", "C", "D"}},
        {"A\nB\nC\nD\nE", {"A", "B", "C", "D\nE"}},
        {"A\nB", {"A", "B"}},
        {"A", {"A"}},
        {"\n\n\nPC Compatible", {"", "", "", "PC Compatible"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sLignesLabel(c.caption), c.lignes) << c.caption.toStdString();

    DescriptionMateriel d;
    // A label with no central-unit line gets the default central unit, "PC Compatible".
    RemplitDescriptionDepuisLabel(d, "A\nB");
    EXPECT_EQ(d.sNumSerie, "B");
    EXPECT_EQ(d.sUC, "PC Compatible");

    // The total is cut to LongueurMaxLabel. The short lines are kept, and the two long ones are
    // shortened about equally.
    const QStringList ajustees = sLignesLabelAjustees(
        {QString(300, 'n'), "S1", QString(100, 'r'), sTexteLabelDepuisFeuille("U|C#@#2")});
    EXPECT_EQ(ajustees.join(sLF).size(), LongueurMaxLabel);
    EXPECT_EQ(ajustees[1], "S1");
    // sTexteLabelDepuisFeuille replaces both "|" and "#@#" with "/".
    EXPECT_EQ(ajustees[3], "U/C/2");
    EXPECT_NEAR(ajustees[0].size(), ajustees[2].size(), 1);
}

TEST(Icones, KindStrip) {
    struct Case {
        int type;
        int tag;
        int valeur;
        double left;
    };
    const Case cases[] = {
        {5, 5, 8, -4780}, {1, 1, 0, 0}, {9, 9, 16, -9560}, {-1, 0, 0, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        BandeIcones b;
        // Kind 3 is chosen first, so each case shows that the second choice replaces it.
        ChoisitTypeIcone(b, 3);
        ChoisitTypeIcone(b, c.type);
        EXPECT_EQ(b.tag, c.tag) << c.type;
        EXPECT_EQ(b.valeur, c.valeur) << c.type;
        EXPECT_DOUBLE_EQ(b.leftImage, c.left) << c.type;
    }
    BandeIcones b;
    DefileBandeIcones(b, 3);
    // Scrolling to 3 gives -597.5 × 3 = -1792.5.
    EXPECT_DOUBLE_EQ(b.leftImage, -1792.5);
    DefileBandeIcones(b, 40);
    // Scroll values past the end are held at the strip's last value, 16.
    EXPECT_EQ(b.valeur, 16);
    EXPECT_EQ(sNomTypeIcone(2), "Micro-Ordinateur");
    EXPECT_EQ(typeIcone(2).legende, "Mini");
    EXPECT_EQ(sNomTypeIcone(10), "");
}

// The arrow keys go to the next kind that can be chosen, and stop at the ends.
TEST(Icones, KindStripByKeyboard) {
    struct Case {
        int depuis;
        int pas;
        int attendu;
        bool lienSeul; // only the chosen kind can be chosen (the link dialog)
    };
    // Steps stop at kinds 0 and 9 whatever their size, and a step of 0 stays put. When restricted,
    // only the starting kind can be chosen.
    const Case cases[] = {{3, 1, 4, false}, {3, -1, 2, false},  {0, -1, 0, false},
                          {9, 1, 9, false}, {4, -10, 0, false}, {4, 10, 9, false},
                          {4, 0, 4, false}, {6, 1, 6, true},    {6, -1, 6, true}};
    for (const Case& c : cases) {
        BandeIcones b;
        ChoisitTypeIcone(b, c.depuis);
        if (c.lienSeul)
            RestreintBande(b, c.depuis);
        EXPECT_EQ(iTypeVoisin(b, c.pas), c.attendu) << c.depuis << " " << c.pas;
    }
    BandeIcones trous;
    trous.actifs = {true, false, false, true, true, true, true, true, true, false};
    // From kind 0, a step of 1 skips the inactive kinds 1 and 2 and lands on 3.
    EXPECT_EQ(iTypeVoisin(trous, 1), 3) << "kinds that cannot be chosen are passed over";
    ChoisitTypeIcone(trous, 8);
    // Kind 9 is inactive, so the step from 8 stays on 8.
    EXPECT_EQ(iTypeVoisin(trous, 1), 8);
}

TEST(Icones, LinkToASheet) {
    // Sheets 7 and 8 as the sheet grid lists them: number, name, serial number, central
    // unit, department and network address.
    BaseTest b({7, 8});
    // Grid column for each value of a described sheet, in the order the comment above lists them.
    const int colonnesGrille[] = {0, 3, 4, 5, 6, 8};
    const auto decrit = [&b, &colonnesGrille](int row, const QStringList& ligne) {
        for (int i = 0; i < ligne.size(); ++i)
            b.base.grilles.Grille_M.setCell(row, colonnesGrille[i], ligne[i]);
    };
    decrit(0, {"7", "SRV-2", "S9", "PowerEdge", "Salle 3", "NOEUD-9"});
    // Sheet 8 holds separators in its name and serial number, which reach the label as "/".
    decrit(1, {"8", "SRV|3", "S#@#8", "PowerEdge", "", "NOEUD-9"});
    const int feuille7 = 7;
    const int feuille8 = 8;
    PlansTest t;
    t.etat.setBaseM(&b.base);
    Plan& p = t.nouveauPlan();
    const int a = t.icone(3, 0, 0, "OLD", true, 7);
    t.modifs = 0;

    // Link mode shows the icon's kind only.
    const auto lien = t.etat.OuvreLienIcone(true);
    ASSERT_TRUE(lien);
    EXPECT_EQ(lien->mode, 3);
    EXPECT_EQ(lien->bande.tag, 3);
    EXPECT_FALSE(lien->bande.actifs[0]);
    EXPECT_TRUE(lien->bande.actifs[3]);

    // The sheet it already has: closes, no question, no change.
    EXPECT_TRUE(t.etat.ValideLienIcone(*lien, feuille7));
    EXPECT_TRUE(t.ui.questions().isEmpty());
    EXPECT_EQ(t.modifs, 0);

    // Queues two answers: the first call is refused and keeps sheet 7, and the second is accepted
    // and links sheet 8.
    t.ui.answer(IDNO).answer(IDYES);
    EXPECT_FALSE(t.etat.ValideLienIcone(*lien, feuille8));
    EXPECT_EQ(t.ui.questions(),
              QStringList{"Confirmez-vous la modification de la liaison Icone/Feuille n° 8 ?"});
    EXPECT_EQ(p.GrilleMateriel().cell(a, 10), "7");
    EXPECT_TRUE(t.etat.ValideLienIcone(*lien, feuille8));
    EXPECT_EQ(p.GrilleMateriel().cell(a, 10), "8");
    const Plan::Label& l = *p.label(p.icone(a)->label);
    // The caption is rebuilt from the sheet: name, serial number, network address and central
    // unit.
    EXPECT_EQ(l.caption, "SRV/3\nS/8\nNOEUD-9\nPowerEdge");
    EXPECT_TRUE(l.visible);
    EXPECT_EQ(t.modifs, 1);

    // Add mode: a printer for sheet 7, its label hidden.
    auto ajout = t.etat.OuvreLienIcone(false);
    ASSERT_TRUE(ajout);
    ChoisitTypeIcone(ajout->bande, 9);
    t.etat.PressionSurface(2000, 100);
    // Add mode creates a new icon, in row 1, linked to sheet 7, with its label built from that
    // sheet but hidden.
    EXPECT_TRUE(t.etat.ValideLienIcone(*ajout, feuille7));
    const Plan::Icone& imp = *p.icone(1);
    EXPECT_EQ(imp.type, 9);
    EXPECT_EQ(p.GrilleMateriel().cell(1, 10), "7");
    EXPECT_EQ(p.label(imp.label)->caption, "SRV-2\nS9\nNOEUD-9\nPowerEdge");
    EXPECT_FALSE(p.label(imp.label)->visible);
    EXPECT_EQ(t.modifs, 2);
}

TEST(Icones, InformationWindow) {
    BaseTest b{12};
    PlansTest t;
    t.etat.setBaseM(&b.base);
    t.nouveauPlan();
    // Returns "F<number>-<part>;", so the test can see which sheet parts are joined into the
    // window's text.
    const auto texte = [](int numero, int partie) {
        return QString("F%1-%2;").arg(numero).arg(partie);
    };
    t.icone(6, 0, 0, "MAC", false, 0);
    // The window describes the last icon created. This one has no sheet, so the sheet part is
    // hidden and the height is 1890.
    auto infos = t.etat.RemplitInfosIcone(texte);
    ASSERT_TRUE(infos);
    EXPECT_EQ(infos->Nom, "MAC");
    EXPECT_EQ(infos->Modele, "PC Compatible");
    EXPECT_EQ(infos->type, 6);
    EXPECT_FALSE(infos->feuilleVisible);
    EXPECT_EQ(infos->hauteur, 1890);

    t.icone(0, 0, 0, "PC", false, 12);
    infos = t.etat.RemplitInfosIcone(texte);
    EXPECT_EQ(infos->LabelFeuille, "Les informations de la Feuille liée à l'icone n°12 : ");
    EXPECT_EQ(infos->Feuille, "F12-1;F12-2;");
    // With a linked sheet, parts 1 and 2 are joined and the window grows to 4350.
    EXPECT_EQ(infos->hauteur, 4350);

    t.icone(0, 0, 0, "PC2", false, 40);
    infos = t.etat.RemplitInfosIcone(texte);
    ASSERT_EQ(t.ui.errors().size(), 1);
    EXPECT_TRUE(t.ui.errors()[0].startsWith("La feuille n° <40> de type M est introuvable"));
    EXPECT_TRUE(infos->Feuille.isEmpty());
    // A missing sheet gives an error and empty text, but the sheet part stays shown.
    EXPECT_TRUE(infos->feuilleVisible);

    // An icon whose label was deleted shows empty values.
    t.etat.SelectionneIcone(2, 0, false);
    t.etat.SelectionneLabel(t.etat.planCourant()->icone(2)->label);
    t.etat.SupprimeLabel();
    // Deleting the label changes the selection, so the icon is selected again before the window is
    // filled.
    t.etat.SelectionneIcone(2, 0, false);
    infos = t.etat.RemplitInfosIcone(texte);
    EXPECT_EQ(infos->Nom, "");
    EXPECT_EQ(infos->Modele, "");
    EXPECT_EQ(t.ui.errors().size(), 2) << "its missing sheet is reported again";
}

TEST(Icones, SheetDeletionUnlinksIcons) {
    PlansTest t;
    t.nouveauPlan("A");
    t.icone(0, 0, 0, "X", false, 5);
    t.icone(0, 0, 0, "Y", false, 6);
    t.nouveauPlan("B");
    t.icone(0, 0, 0, "Z", false, 5);
    t.modifs = 0;
    // Sheet 5 is unlinked on both plans, two icons in all: column 10 goes to "0", sheet 6 stays,
    // and one change is counted.
    EXPECT_EQ(t.etat.DelieFeuille(5), 2);
    EXPECT_EQ(t.etat.plan(0)->GrilleMateriel().cell(0, 10), "0");
    EXPECT_EQ(t.etat.plan(0)->GrilleMateriel().cell(1, 10), "6");
    EXPECT_EQ(t.etat.plan(1)->GrilleMateriel().cell(0, 10), "0");
    EXPECT_EQ(t.modifs, 1);
}

// The list names each icon by its hardware and kind, never by internal numbers, and
// follows the name its label takes again from its sheet.
TEST(Icones, ListeMFollowsTheNameOfTheSheet) {
    BaseTest b{12};
    PlansTest t;
    t.etat.setBaseM(&b.base);
    t.nouveauPlan();
    const int serveur = t.icone(3, 0, 0, "SRV-1", true, 12);
    t.icone(9, 600, 0);
    // An icon without a name is listed by its kind name alone.
    EXPECT_EQ(t.entrees(), (QStringList{"Imprimante", "SRV-1 - Serveur"}));
    b.base.grilles.Grille_M.setCell(0, ColM::Nom, "SRV-FICHIERS");
    // After the sheet's name changes, the label is refreshed from it and the list entry takes the
    // new name.
    ASSERT_TRUE(t.etat.RafraichitLabel(0, serveur));
    EXPECT_EQ(t.entrees(), (QStringList{"Imprimante", "SRV-FICHIERS - Serveur"}));
    t.etat.ChoisitEntreeListeM(1);
    EXPECT_EQ(t.etat.iIconeChoisie(), serveur);
}
