#include "app/planservice.h"

#include "app/sheetservice.h"
#include "appfixture.h"
#include "plans/etatplans.h"

using namespace zolta;
using namespace zolta::test;

namespace {

// A started program with an open workspace and one plan, whose pictures are "read" from a
// table of sizes.
class PlanServiceTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        tailles.clear();
        refusees.clear();
        lues.clear();
        demarre();
        ui.saveFile(dir.file("site.zlt"));
        app->NouvelleBaseZolta();
        ui.prompt(true, "Rez-de-chaussée");
        ASSERT_TRUE(service().CommandeNouveauPlan());
        etat().ClearModifie();
        service().setLecteurImage([this](const QString& chemin, QString* refus) {
            lues << chemin;
            *refus = refusees.value(chemin);
            return tailles.value(chemin);
        });
        ui.clear();
    }

    PlanService& service() { return app->planService(); }
    Plan& plan() { return *etat().plans.planCourant(); }

    QHash<QString, QSize> tailles;
    QHash<QString, QString> refusees; // why the reader refuses a file, when it says
    QStringList lues;
};

} // namespace

TEST_F(PlanServiceTest, NewPlanMakesTheWorkspaceWorthSaving) {
    for (const char* item : {"MenuM_AjouterIcone", "MenuBaseSauver", "MenuBaseSauverSous"})
        EXPECT_TRUE(menus().isEnabled(item)) << item;
    ui.prompt(false, "");
    EXPECT_FALSE(service().CommandeNouveauPlan());
    EXPECT_EQ(etat().plans.iNbrePlan(), 1);
}

// Plan > Image de fond...: the plan takes the picture only when the file is one and its
// path can be kept in the workspace; otherwise it keeps its picture, its path and its state.
TEST_F(PlanServiceTest, BackgroundPictureIsTakenOrLeftWhole) {
    const struct {
        const char* name;
        const char* choisi; // "" cancels the dialog
        QSize taille;       // empty: not a picture
        bool fondAuto;
        bool pris;
        QStringList erreurs;
        QStringList infos;
    } cases[] = {
        {"cancelled", "", {}, false, false, {}, {}},
        {"not a picture",
         "/images/notes.txt",
         {},
         false,
         false,
         {"Ouverture du fichier </images/notes.txt> impossible\r\n\r\n"},
         {}},
        {"refused, with the reader's reason",
         "/images/vaste.bmp",
         {},
         false,
         false,
         {"L'image </images/vaste.bmp> est trop grande (60000 × 60000 pixels, au plus 50 "
          "millions de pixels) : elle n'est pas affichée.\r\n\r\n"},
         {}},
        {"a path the workspace cannot hold",
         "/images/łódź.bmp",
         {300, 200},
         false,
         false,
         {},
         {"Le chemin de l'image contient les caractères « łź » que la Base Zolta ne peut pas "
          "enregistrer : renommez le fichier ou choisissez-en un autre."}},
        {"taken", "/images/plan.bmp", {3000, 1500}, false, true, {}, {}},
        {"taken and sized to", "/images/plan.bmp", {3000, 1500}, true, true, {}, {}},
    };
    for (const auto& c : cases) {
        SetUp();
        plan().setFondPlan("/images/ancien.bmp");
        if (c.fondAuto)
            service().CommandeFondAuto(QSize(500, 400));
        const QSize surface = plan().tailleSurface();
        const QString choisi = QString::fromUtf8(c.choisi);
        tailles.insert(choisi, c.taille);
        if (choisi.endsWith("vaste.bmp"))
            refusees.insert(choisi, c.erreurs.value(0).trimmed());
        ui.openFile(choisi);

        EXPECT_EQ(service().CommandeImageFond(), c.pris) << c.name;
        EXPECT_EQ(ui.dialogTitles, QStringList{"Image de fond du Plan."}) << c.name;
        EXPECT_EQ(lues, choisi.isEmpty() ? QStringList() : QStringList{choisi}) << c.name;
        EXPECT_EQ(plan().sFondPlan(), c.pris ? choisi : "/images/ancien.bmp") << c.name;
        EXPECT_EQ(etat().iModifie(), c.pris ? 1 : 0) << c.name;
        EXPECT_EQ(plan().tailleSurface(), c.pris && c.fondAuto ? c.taille : surface) << c.name;
        EXPECT_EQ(ui.errors(), c.erreurs) << c.name;
        EXPECT_EQ(ui.infos(), c.infos) << c.name;
    }
}

TEST_F(PlanServiceTest, WithoutAReaderEveryFileIsRefused) {
    service().setLecteurImage({});
    ui.openFile("/images/plan.bmp");
    EXPECT_FALSE(service().CommandeImageFond());
    EXPECT_EQ(ui.errors(),
              QStringList{"Ouverture du fichier </images/plan.bmp> impossible\r\n\r\n"});
    EXPECT_TRUE(plan().sFondPlan().isEmpty());
}

// Dimensionner le Plan sur l'image: its check mark follows the plan.
TEST_F(PlanServiceTest, SizingToThePictureChecksTheItem) {
    service().CommandeFondAuto(QSize(3000, 1500));
    EXPECT_EQ(ui.infos(), QStringList{"Aucune image n'est insérer en fond sur le Plan, "
                                      "dimensionnement impossible."});
    EXPECT_FALSE(menus().isChecked("MenuPlanFondAuto"));
    plan().setFondPlan("/images/plan.bmp");
    service().CommandeFondAuto(QSize(3000, 1500));
    EXPECT_TRUE(menus().isChecked("MenuPlanFondAuto"));
    EXPECT_EQ(plan().tailleSurface(), QSize(3000, 1500));
    service().CommandeFondAuto(QSize(3000, 1500));
    EXPECT_FALSE(menus().isChecked("MenuPlanFondAuto"));
}

// The information window shows the sheet of the chosen icon with line feeds only.
TEST_F(PlanServiceTest, IconInformationShowsLineFeedsOnly) {
    EXPECT_EQ(service().CommandeConsulterIcone(), std::nullopt);
    const QString path = dir.file("parc.mkb");
    etat().travail.sNomBaseM = path;
    app->NouvelleBaseM(path);
    GridTable& m = etat().base.grilles.Grille_M;
    m.setCell(0, 0, "4");
    m.setCell(0, 1, "01/02/2003");
    m.setCell(0, 3, "Serveur");
    etat().base.info.iNbFeuille = 1;
    DescriptionMateriel d;
    d.sNomMateriel = "Serveur";
    d.iNumFeuille = 4;
    etat().plans.CreateImage(d, 2, true);

    const std::optional<InfosIcone> infos = service().CommandeConsulterIcone();
    ASSERT_TRUE(infos);
    EXPECT_EQ(infos->numeroFeuille, 4);
    EXPECT_TRUE(infos->Feuille.contains("Date de création : 01/02/2003"));
    EXPECT_FALSE(infos->Feuille.contains('\r'));
    EXPECT_TRUE(ui.errors().isEmpty());
}

TEST_F(PlanServiceTest, IconDialogsNeedAPlanAndAnIcon) {
    EXPECT_EQ(service().OuvreLienIcone(true), std::nullopt);
    EXPECT_TRUE(service().OuvreLienIcone(false));
    EXPECT_EQ(service().OuvreModificationIcone(), std::nullopt);
    etat().iCommandeFeuille = 2;
    const std::optional<SaisieMateriel> nouvelle = service().OuvreNouvelleIcone();
    ASSERT_TRUE(nouvelle);
    EXPECT_EQ(nouvelle->mode, SaisieMateriel::Mode::Nouveau);
    EXPECT_EQ(etat().iCommandeFeuille, -1);

    ui.answer(IDYES);
    service().CommandeSupprimerPlan();
    EXPECT_EQ(etat().plans.iNbrePlan(), 0);
    EXPECT_EQ(service().OuvreNouvelleIcone(), std::nullopt);
    EXPECT_EQ(service().OuvreLienIcone(false), std::nullopt);
}

// A run of arrow presses on one icon is one edit: Annuler puts the icon back where the run
// began. Another edit between two presses, or another icon, starts a new run; a run that
// comes back where it began leaves nothing to undo and the workspace as it was saved.
TEST_F(PlanServiceTest, ArrowPressesOnOneIconMakeOneEdit) {
    EtatPlans& e = etat().plans;
    e.PressionSurface(1200, 600);
    const int a = e.CreateImage(DescriptionMateriel{}, 0, true);
    const int b = e.CreateImage(DescriptionMateriel{}, 4, true);
    etat().ClearModifie();
    const auto place = [this](int n) {
        return QPoint(plan().icone(n)->left, plan().icone(n)->top);
    };
    const HistoriquePlan& h = e.historique(0);

    EXPECT_EQ(service().DeplaceIconeClavier(1, 0), std::nullopt); // nothing selected
    e.SelectionneIcone(a, 0, false);
    for (int i = 0; i < 3; ++i)
        service().DeplaceIconeClavier(1, 0);
    EXPECT_EQ(service().DeplaceIconeClavier(0, 1, 15), "1560,615 ");
    EXPECT_EQ(h.taille(), 1u);
    EXPECT_EQ(etat().iModifie(), 1);

    e.SelectionneIcone(b, 4, false);
    service().DeplaceIconeClavier(0, 1);
    e.SelectionneIcone(a, 0, false);
    service().DeplaceIconeClavier(-1, 0);
    EXPECT_EQ(h.taille(), 3u);

    const QPoint etapes[] = {{1560, 615}, {1200, 600}};
    ASSERT_TRUE(service().Annule());
    EXPECT_EQ(place(a), etapes[0]);
    ASSERT_TRUE(service().Annule());
    EXPECT_EQ(place(b), QPoint(1681, 600));
    ASSERT_TRUE(service().Annule());
    EXPECT_EQ(place(a), etapes[1]);
    EXPECT_EQ(etat().iModifie(), 0);
    ASSERT_TRUE(service().Retablit());
    EXPECT_EQ(place(a), etapes[0]);
    ASSERT_TRUE(service().Annule());

    // There and back.
    e.SelectionneIcone(a, 0, false);
    service().DeplaceIconeClavier(1, 0);
    EXPECT_EQ(etat().iModifie(), 1);
    service().DeplaceIconeClavier(-1, 0);
    EXPECT_EQ(place(a), QPoint(1200, 600));
    EXPECT_EQ(h.taille(), 0u);
    EXPECT_EQ(etat().iModifie(), 0);
    EXPECT_FALSE(service().Annule());
    // The next press starts a run of its own.
    service().DeplaceIconeClavier(0, -1);
    EXPECT_EQ(h.taille(), 1u);
    ASSERT_TRUE(service().Annule());
    EXPECT_EQ(place(a), QPoint(1200, 600));
}

// The close box of a plan window deletes it after a question whose default button is Non;
// Plan › Annuler, even with no plan window left, brings it back, and the workspace is as
// saved as it was before.
TEST_F(PlanServiceTest, PlanClosedByItsCloseBoxComesBackWithAnnuler) {
    ui.answer(IDNO);
    EXPECT_FALSE(service().FermeturePlan(0));
    ui.answer(IDYES);
    ASSERT_TRUE(service().FermeturePlan(0));
    ASSERT_EQ(ui.questions().size(), 2);
    EXPECT_EQ(ui.messages().back().text,
              "Confirmez-vous la suppression du plan : \r\nRez-de-chaussée");
    EXPECT_EQ(ui.messages().back().defaut, IDNO);
    EXPECT_EQ(etat().plans.iNbrePlan(), 0);
    EXPECT_EQ(etat().iModifie(), 1);
    EXPECT_TRUE(menus().isEnabled("MenuPlanAnnuler"));
    EXPECT_EQ(menus().caption("MenuPlanAnnuler"),
              "&Annuler la suppression du plan « Rez-de-chaussée »");

    ASSERT_TRUE(service().Annule());
    ASSERT_NE(etat().plans.plan(0), nullptr);
    EXPECT_EQ(etat().plans.plan(0)->titre(), "Rez-de-chaussée");
    EXPECT_EQ(etat().plans.iIdPlan(), 0);
    EXPECT_EQ(etat().iModifie(), 0);
    EXPECT_EQ(menus().caption("MenuPlanAnnuler"), "&Annuler");
    EXPECT_FALSE(service().Annule());

    // Plan › Supprimer is undone the same way; a change made since keeps the flag.
    ui.answer(IDYES);
    ASSERT_TRUE(service().CommandeSupprimerPlan());
    etat().travail.noteModification();
    ASSERT_TRUE(service().Annule());
    EXPECT_EQ(etat().plans.iNbrePlan(), 1);
    EXPECT_EQ(etat().iModifie(), 1);
}

// A sheet made through the new-hardware dialog's Details in a newly linked base: the count
// and every command that needs a sheet follow at once, without reopening anything.
TEST_F(PlanServiceTest, SheetCommandsFollowTheBaseAtOnce) {
    const QString mkb = dir.file("parc.mkb");
    etat().travail.sNomBaseM = mkb;
    app->NouvelleBaseM(mkb);
    app->RafraichitMenus();
    app->ActivePlan(0, false);
    const char* items[] = {"MenuM_ModifierFeuille", "MenuM_ConsulterFeuille",
                           "MenuM_ImprimerFeuille", "MenuM_SupprimerFeuille",
                           "MenuM_AjouterIcone",    "MenuBaseExporterFeuilles"};
    for (const char* item : items)
        EXPECT_FALSE(menus().isEnabled(item)) << item;
    EXPECT_TRUE(menus().isEnabled("MenuM_NouveauIcone"));
    int infos = 0;
    QObject::connect(app.get(), &Application::infosChanged, [&] { ++infos; });

    std::optional<SaisieMateriel> materiel = service().OuvreNouvelleIcone();
    ASSERT_TRUE(materiel);
    materiel->description.sNomMateriel = "PC-ACCUEIL";
    materiel->description.sNumSerie = "SN-7781";
    SheetService& feuilles = app->sheetService();
    ASSERT_TRUE(feuilles.OuvreDetails(*materiel));
    feuilles.Activation();
    ASSERT_TRUE(feuilles.Enregistrer().enregistre);
    EXPECT_TRUE(feuilles.FinDetails(*materiel));

    EXPECT_EQ(etat().travail.iNbreFeuille, 1);
    EXPECT_EQ(app->infos().nbreFeuille, "1");
    EXPECT_GT(infos, 0);
    for (const char* item : items)
        EXPECT_TRUE(menus().isEnabled(item)) << item;
    EXPECT_TRUE(menus().isEnabled("MenuM_NouveauIcone"));
}
