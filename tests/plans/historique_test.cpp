#include "materiel/colonnes.h"
#include "plantest.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zolta;
using namespace zolta::test;

namespace {

QString ligne(const GridTable& table, int row) {
    QStringList cellules;
    for (int col = 0; col < table.cols(); ++col)
        cellules << table.cell(row, col);
    return cellules.join(u'|');
}

// Everything of a plan that an edit may change and a save or a window may read: its
// tables row by row, its icons and labels, its list, its title and picture, the icon
// count and the kinds the base's sheets record.
QStringList empreinte(const EtatPlans& etat, int slot, const BaseM* base = nullptr) {
    const Plan& p = *etat.plan(slot);
    QStringList e{"titre " + p.titre(), "fond " + p.sFondPlan(),
                  "icones " + QString::number(etat.iNbreIcones())};
    for (int row = 0; row < p.GrilleMateriel().rows(); ++row)
        e << "M" + QString::number(row) + " " + ligne(p.GrilleMateriel(), row);
    for (int row = 0; row < p.GrilleLabel().rows(); ++row)
        e << "L" + QString::number(row) + " " + ligne(p.GrilleLabel(), row);
    for (int n = 0; n < p.nbObjetsIcone(); ++n)
        if (const Plan::Icone* i = p.icone(n))
            e << QStringLiteral("icone %1 type %2 à %3,%4 label %5 %6 %7")
                     .arg(n)
                     .arg(i->type)
                     .arg(i->left)
                     .arg(i->top)
                     .arg(i->label)
                     .arg(i->visible ? "visible" : "cachée")
                     .arg(i->existe ? "existe" : "supprimée");
    for (int n = 0; n < p.nbObjetsLabel(); ++n)
        if (const Plan::Label* l = p.label(n))
            e << QStringLiteral("label %1 [%2] icone %3 type %4 à %5,%6 %7")
                     .arg(n)
                     .arg(QString(l->caption).replace('\n', '/'))
                     .arg(l->icone)
                     .arg(l->type)
                     .arg(l->left)
                     .arg(l->top)
                     .arg(l->visible ? "visible" : "caché");
    for (const Plan::EntreeListe& entree : p.ListeM())
        e << "liste " + entree.texte + " → " + QString::number(entree.icone);
    if (base)
        for (int row = 0; row < base->grilles.Grille_M.rows(); ++row)
            e << "feuille " + base->grilles.Grille_M.cell(row, ColM::Numero) + " type " +
                     base->grilles.Grille_M.cell(row, ColM::Icone);
    return e;
}

// A plan with three icons, two of them labelled (one shown), one linked to sheet 7, the
// second one's label deleted, and row 0 freed and taken again: the states an edit meets.
struct Scene {
    BaseTest b{7, 8};
    PlansTest t;
    Plan* p = nullptr;
    int serveur = -1;
    int poste = -1;
    int imprimante = -1;

    Scene() {
        b.base.grilles.Grille_M.setCell(0, ColM::Nom, "SRV-7");
        b.base.grilles.Grille_M.setCell(0, ColM::NumSerie, "S7");
        b.base.grilles.Grille_M.setCell(1, ColM::Nom, "SRV-8");
        b.base.grilles.Grille_M.setCell(1, ColM::NumSerie, "S8");
        t.etat.setBaseM(&b.base);
        p = &t.nouveauPlan("Atelier");
        t.icone(0, 0, 0, "JETABLE");
        serveur = t.icone(3, 1000, 800, "SRV", true, 7);
        poste = t.icone(4, 2000, 800, "POSTE", false);
        t.etat.SelectionneIcone(0, 0, false);
        t.etat.bSupprimeIcone();
        imprimante = t.icone(9, 3000, 1600, "IMP");
        t.etat.SelectionneLabel(p->icone(poste)->label);
        t.etat.SupprimeLabel();
        t.etat.DeselectionneTout();
        t.modifs = 0;
        t.modifsBase = 0;
    }
    QStringList etat() const { return empreinte(t.etat, p->idPlan(), &b.base); }
};

struct CasEdition {
    const char* name;
    std::function<void(Scene&)> edite;
    bool base = false; // the edit also changes the kind a sheet records
};

// Every kind of edit the plan menu, the icon items and the mouse make.
const CasEdition kEditions[] = {
    {"drag an icon",
     [](Scene& s) {
         s.t.etat.PressionIcone(s.serveur, 10, 10);
         s.t.etat.DeplaceIcone(s.serveur, 400, 310);
         s.t.etat.FinDeplacement();
     }},
    {"drag a label",
     [](Scene& s) {
         const int label = s.p->icone(s.serveur)->label;
         s.t.etat.PressionLabel(label, 5, 5);
         s.t.etat.DeplaceLabel(label, -200, 95);
         s.t.etat.FinDeplacement();
     }},
    {"new icon",
     [](Scene& s) {
         SaisieMateriel saisie = s.t.etat.OuvreSaisieNouveau();
         saisie.description = {0, 0, "NOUVEAU", "N1", "10.0.0.1", "PC", true};
         saisie.ChoisitType(1);
         s.t.etat.PressionSurface(5000, 5000);
         ASSERT_TRUE(s.t.etat.ValideSaisie(saisie));
     }},
    {"icon for a sheet",
     [](Scene& s) {
         SaisieLienIcone saisie = *s.t.etat.OuvreLienIcone(false);
         ChoisitTypeIcone(saisie.bande, 5);
         ASSERT_TRUE(s.t.etat.ValideLienIcone(saisie, 8));
     }},
    {"delete an icon with its label",
     [](Scene& s) {
         s.t.etat.SelectionneIcone(s.serveur, 3, false);
         s.t.ui.answer(IDYES);
         s.t.etat.SupprimeSelection();
     }},
    {"delete an icon without label",
     [](Scene& s) {
         s.t.etat.SelectionneIcone(s.poste, 4, false);
         s.t.ui.answer(IDYES);
         s.t.etat.SupprimeSelection();
     }},
    {"delete a label",
     [](Scene& s) {
         s.t.etat.SelectionneLabel(s.p->icone(s.imprimante)->label);
         s.t.ui.answer(IDYES);
         s.t.etat.SupprimeSelection();
     }},
    {"change an icon's text",
     [](Scene& s) {
         s.t.etat.SelectionneIcone(s.imprimante, 9, false);
         SaisieMateriel saisie;
         ASSERT_TRUE(s.t.etat.OuvreSaisieModification(saisie));
         saisie.description.sNomMateriel = "IMP-2";
         saisie.description.bInfos = true;
         ASSERT_TRUE(s.t.etat.ValideSaisie(saisie));
         s.t.etat.ModifieIcone(saisie);
     }},
    {"give a label back to an icon",
     [](Scene& s) {
         s.t.etat.SelectionneIcone(s.poste, 4, false);
         SaisieMateriel saisie;
         ASSERT_TRUE(s.t.etat.OuvreSaisieModification(saisie));
         saisie.description.sNomMateriel = "POSTE";
         saisie.description.sNumSerie = "P1";
         ASSERT_TRUE(s.t.etat.ValideSaisie(saisie));
         s.t.etat.ModifieIcone(saisie);
     }},
    {"change a linked icon's kind",
     [](Scene& s) {
         s.t.etat.SelectionneIcone(s.serveur, 3, false);
         SaisieMateriel saisie;
         ASSERT_TRUE(s.t.etat.OuvreSaisieModification(saisie));
         saisie.ChoisitType(6);
         ASSERT_TRUE(s.t.etat.ValideSaisie(saisie));
         s.t.etat.ModifieIcone(saisie);
     },
     true},
    {"link an icon to another sheet",
     [](Scene& s) {
         s.t.etat.SelectionneIcone(s.serveur, 3, false);
         SaisieLienIcone saisie = *s.t.etat.OuvreLienIcone(true);
         s.t.ui.answer(IDYES);
         ASSERT_TRUE(s.t.etat.ValideLienIcone(saisie, 8));
     }},
    {"rename the plan",
     [](Scene& s) {
         s.t.ui.prompt(true, "Atelier Nord");
         ASSERT_TRUE(s.t.etat.CommandeRenommerPlan());
     }},
    {"change the background",
     [](Scene& s) {
         ASSERT_TRUE(s.t.etat.CommandeImageFond("/images/atelier.bmp", QSize(3000, 2000)));
     }},
};

} // namespace

// Undo puts back exactly what the edit found, redo exactly what it left, as often as the
// user goes back and forth; and the plan's rows are handed out as they would have been.
TEST(Historique, EveryEditIsUndoneAndRedoneExactly) {
    for (const CasEdition& c : kEditions) {
        Scene s;
        const QStringList avant = s.etat();
        s.t.etat.debutEdition("l'essai");
        c.edite(s);
        const EditionPlan* edition = s.t.etat.finEdition();
        ASSERT_NE(edition, nullptr) << c.name;
        EXPECT_EQ(edition->libelle, "l'essai");
        const QStringList apres = s.etat();
        ASSERT_NE(avant, apres) << c.name;
        EXPECT_EQ(s.t.modifsBase, c.base ? 1 : 0) << c.name;
        s.t.ui.questions();

        for (int tour = 0; tour < 2; ++tour) {
            ASSERT_NE(s.t.etat.Annule(), nullptr) << c.name;
            EXPECT_EQ(s.etat(), avant) << c.name << " undone";
            EXPECT_EQ(s.t.etat.iSelection(), EtatPlans::Selection::Rien) << c.name;
            EXPECT_EQ(s.t.etat.iIconeChoisie(), -1) << c.name;
            EXPECT_EQ(s.t.etat.Annule(), nullptr) << c.name;
            ASSERT_NE(s.t.etat.Retablit(), nullptr) << c.name;
            EXPECT_EQ(s.etat(), apres) << c.name << " redone";
            EXPECT_EQ(s.t.etat.Retablit(), nullptr) << c.name;
        }

        // After an undo, the next icon takes the row it would have taken before the edit.
        s.t.etat.Annule();
        Scene temoin;
        for (Scene* scene : {&s, &temoin}) {
            scene->t.etat.debutEdition("l'ajout");
            scene->t.icone(2, 50, 60, "APRES");
            scene->t.etat.finEdition();
        }
        EXPECT_EQ(s.etat(), temoin.etat()) << c.name;
        // A new edit leaves nothing to redo.
        EXPECT_EQ(s.t.etat.Retablit(), nullptr) << c.name;
    }
}

// Edits that change nothing are not recorded: a click on an icon, a link to the sheet it
// has, a question answered no, a dialog left with its values.
TEST(Historique, NothingChangedNothingRecorded) {
    const CasEdition cases[] = {
        {"click without moving",
         [](Scene& s) {
             s.t.etat.PressionIcone(s.serveur, 10, 10);
             s.t.etat.DeplaceIcone(s.serveur, 10, 10);
             s.t.etat.FinDeplacement();
         }},
        {"link to the same sheet",
         [](Scene& s) {
             s.t.etat.SelectionneIcone(s.serveur, 3, false);
             ASSERT_TRUE(s.t.etat.ValideLienIcone(*s.t.etat.OuvreLienIcone(true), 7));
         }},
        {"deletion refused",
         [](Scene& s) {
             s.t.etat.SelectionneIcone(s.serveur, 3, false);
             s.t.ui.answer(IDNO);
             s.t.etat.SupprimeSelection();
         }},
        {"rename to the same title",
         [](Scene& s) {
             s.t.ui.prompt(true, "Atelier");
             s.t.etat.CommandeRenommerPlan();
         }},
    };
    for (const CasEdition& c : cases) {
        Scene s;
        s.t.etat.debutEdition("rien");
        c.edite(s);
        EXPECT_EQ(s.t.etat.finEdition(), nullptr) << c.name;
        EXPECT_EQ(s.t.etat.historique(s.p->idPlan()).taille(), 0u) << c.name;
        s.t.ui.questions();
    }
}

// Each plan has its history; a deleted or recreated slot starts a new one; an edit begun
// while another is under way ends that one first.
TEST(Historique, OnePerPlan) {
    Scene s;
    const int a = s.p->idPlan();
    s.t.etat.debutEdition("sur A");
    s.t.etat.PressionIcone(s.serveur, 0, 0);
    s.t.etat.DeplaceIcone(s.serveur, 100, 0);
    // No release: the next edit ends the drag first.
    s.t.etat.debutEdition("renommage");
    s.t.ui.prompt(true, "Atelier 2");
    s.t.etat.CommandeRenommerPlan();
    s.t.etat.finEdition();
    EXPECT_EQ(s.t.etat.historique(a).taille(), 2u);

    ASSERT_TRUE(s.t.etat.bNouveauPlan("Bureau"));
    const int b = s.t.etat.iIdPlan();
    EXPECT_EQ(s.t.etat.Annule(), nullptr); // B has nothing to undo
    s.t.etat.debutEdition("sur B");
    s.t.icone(1, 100, 100, "TERM");
    s.t.etat.finEdition();
    EXPECT_EQ(s.t.etat.historique(b).taille(), 1u);

    s.t.etat.ActivePlan(a);
    EXPECT_EQ(s.t.etat.Annule()->libelle, "renommage");
    EXPECT_EQ(s.p->titre(), "Atelier");
    EXPECT_EQ(s.t.etat.plan(b)->nombreIcones(), 1);

    s.t.etat.DetruitPlan(b);
    ASSERT_TRUE(s.t.etat.bNouveauPlan("Bureau"));
    EXPECT_EQ(s.t.etat.historique(b).taille(), 0u);
}

// The history keeps the last edits only.
TEST(Historique, BoundedLength) {
    Scene s;
    const std::size_t n = HistoriquePlan::MaxEditions + 5;
    for (std::size_t i = 0; i < n; ++i) {
        s.t.etat.debutEdition("déplacement");
        s.t.etat.PressionIcone(s.poste, 0, 0);
        s.t.etat.DeplaceIcone(s.poste, 10, 0);
        s.t.etat.FinDeplacement();
        s.t.etat.finEdition();
    }
    EXPECT_EQ(s.t.etat.historique(s.p->idPlan()).taille(), HistoriquePlan::MaxEditions);
    int annules = 0;
    while (s.t.etat.Annule())
        ++annules;
    EXPECT_EQ(annules, static_cast<int>(HistoriquePlan::MaxEditions));
    EXPECT_EQ(s.p->icone(s.poste)->left, 2000 + 10 * 5);
}

// A sheet deleted from the base: no undo links an icon to its number again (the number
// may go to the next new sheet, another machine); a kind another edit changed since is
// kept.
TEST(Historique, DeletedSheetsAndKindsChangedSince) {
    Scene s;
    s.t.etat.debutEdition("liaison");
    s.t.etat.SelectionneIcone(s.serveur, 3, false);
    s.t.ui.answer(IDYES);
    ASSERT_TRUE(s.t.etat.ValideLienIcone(*s.t.etat.OuvreLienIcone(true), 8));
    s.t.etat.finEdition();
    s.t.ui.questions();
    // Sheet 7, which the icon had before, is deleted.
    s.t.etat.DelieFeuille(7);
    s.t.etat.Annule();
    EXPECT_EQ(s.p->GrilleMateriel().cell(s.serveur, Plan::ColonneFeuille), "0");
    s.t.etat.Retablit();
    EXPECT_EQ(s.p->GrilleMateriel().cell(s.serveur, Plan::ColonneFeuille), "8");

    // The kind of sheet 8 goes 3 → 6 by this plan, then 6 → 1 by another edit.
    s.t.etat.debutEdition("type");
    s.t.etat.SelectionneIcone(s.serveur, 3, false);
    SaisieMateriel saisie;
    ASSERT_TRUE(s.t.etat.OuvreSaisieModification(saisie));
    saisie.ChoisitType(6);
    ASSERT_TRUE(s.t.etat.ValideSaisie(saisie));
    s.t.etat.ModifieIcone(saisie);
    s.t.etat.finEdition();
    GridTable& m = s.b.base.grilles.Grille_M;
    EXPECT_EQ(m.cell(1, ColM::Icone), "6");
    m.setCell(1, ColM::Icone, "1");
    s.t.etat.Annule();
    EXPECT_EQ(m.cell(1, ColM::Icone), "1");
    EXPECT_EQ(s.t.etat.plan(s.p->idPlan())->typeLigne(s.serveur), 3);
}
