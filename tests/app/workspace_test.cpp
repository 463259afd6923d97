/*
 * Exercises a started program's workspace commands (create, open, link a hardware base, save with
 * and without backups, save under another name, close, quit) against a scripted interface whose
 * queued answers play the user's replies. A workspace is a settings-style file whose [Infos Plans]
 * section names the linked base and the plan count, followed by one PlanN section per plan. Each
 * test checks the files on disk, the exact set of enabled menus and the modification counter after
 * its steps. Tests that loop over cases call SetUp again at the top of each case, so that no case
 * starts from the state the one before left.
 */
#include "app/planservice.h"
#include "appfixture.h"

#include <QDir>

using namespace zolta;
using namespace zolta::test;

namespace {

using Workspace = AppFixture;

// The exact quit question the interface has to record while unsaved data remains.
const QString kQuestionQuitter =
    "Une partie des données n'est pas sauvegardée\nSouhaitez-vous les sauvegarder ?";

// The expected enabled set once a base with sheets is linked: MenuBaseLierM removed and the sheet
// menus added.
QStringList avecFeuilles(const QStringList& etat) {
    return sans(etat, {"MenuBaseLierM"}) + kFeuillesPresentes;
}

} // namespace

// A new workspace chosen over an existing file is not written until saved; quitting asks once,
// only yes writes the file, only yes and no quit, and a box that returns 0 counts as cancel.
TEST_F(Workspace, NewWorkspaceThenQuit) {
    const struct {
        const char* name;
        int answer;
        bool quits;
        bool written;
    } cases[] = {
        {"yes saves", IDYES, true, true},
        {"no saves nothing", IDNO, true, false},
        {"cancel keeps running", IDCANCEL, false, false},
        {"a failed box counts as cancel", 0, false, false},
    };
    for (const auto& c : cases) {
        SetUp();
        ui.clear();
        demarre();
        // Kept so that a cancelled quit can be shown to leave the settings file unchanged byte for
        // byte.
        const QByteArray iniAvant = TempDir::read(ini());
        // An older file of the chosen name, which the dialog agreed to replace.
        const QString w = dir.write("Nouvelle.zlt", "[Autre]\r\ncle=1\r\n");

        ui.saveFile(w);
        app->NouvelleBaseZolta();
        EXPECT_EQ(etat().travail.sNomBaseZolta, w);
        // A new workspace counts as one modification, which is what makes quitting ask.
        EXPECT_EQ(etat().iModifie(), 1);
        expectEnabledExactly(menus(), kBaseCreee, c.name);
        EXPECT_EQ(TempDir::read(w), "[Autre]\r\ncle=1\r\n") << "nothing written yet";

        ui.answer(c.answer);
        EXPECT_EQ(quitte(), c.quits) << c.name;
        EXPECT_EQ(ui.questions(), QStringList{kQuestionQuitter}) << c.name;
        if (c.written) {
            // An empty workspace is saved as an [Infos Plans] section with no base and no plans,
            // and the older file's sections are gone.
            EXPECT_EQ(TempDir::read(w), "[Infos Plans]\r\nDataPlan=\r\nNbPlan=0\r\n") << c.name;
        } else {
            EXPECT_EQ(TempDir::read(w), "[Autre]\r\ncle=1\r\n") << c.name;
        }
        if (c.quits) {
            // Quitting records the workspace as the last one even when it was not written.
            EXPECT_EQ(valeur(ini(), "Options", "defaut"), w) << c.name;
        } else {
            EXPECT_EQ(TempDir::read(ini()), iniAvant) << c.name << ": preferences not written";
            expectEnabledExactly(menus(), kBaseCreee, c.name);
            EXPECT_EQ(etat().iModifie(), 1);
        }
        EXPECT_TRUE(ui.errors().isEmpty()) << c.name;
    }
}

TEST_F(Workspace, ANewPlanMakesTheNewWorkspaceWorthSaving) {
    demarre();
    ui.saveFile(dir.file("W.zlt"));
    app->NouvelleBaseZolta();
    // A cancelled name prompt creates no plan and leaves the menus as they were; a named plan
    // enables saving and adding icons, and saving writes it as section Plan0.
    ui.prompt(false, "Atelier");
    EXPECT_FALSE(app->planService().CommandeNouveauPlan());
    expectEnabledExactly(menus(), kBaseCreee, "prompt cancelled");
    ui.prompt(true, "Atelier");
    EXPECT_TRUE(app->planService().CommandeNouveauPlan());
    expectEnabledExactly(
        menus(),
        kBaseCreee + QStringList{"MenuBaseSauver", "MenuBaseSauverSous", "MenuM_AjouterIcone"},
        "plan created");
    EXPECT_EQ(app->infos().nbrePlan, "1");
    EXPECT_TRUE(app->SauveTout());
    EXPECT_EQ(valeur(dir.file("W.zlt"), "Plan0", "NomPlan"), "Atelier");
}

TEST_F(Workspace, OpeningAWorkspaceWhoseBaseIsMissing) {
    demarre();
    // A workspace naming a missing base opens with its plans, reports the base once, stays
    // unmodified, and keeps the current base name empty.
    const QString gone = dir.file("parti.mkb");
    const QString x = espace("X.zlt", gone, {"Atelier", "Bureau"});
    ouvre(x);
    EXPECT_EQ(etat().travail.sNomBaseZolta, x);
    EXPECT_EQ(etat().plans.iNbrePlan(), 2);
    EXPECT_TRUE(etat().travail.sNomBaseM.isEmpty());
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors()[0].contains("<" + gone + ">"));
    EXPECT_EQ(etat().iModifie(), 0);
    expectEnabledExactly(menus(), kBaseOuverte + kPlansPresents, "base missing");
    EXPECT_EQ(app->infos().nomBase, "");
    EXPECT_EQ(app->infos().nbrePlan, "2");

    // The recorded link survives a save, and no base file appears.
    EXPECT_TRUE(app->SauveTout());
    EXPECT_EQ(valeur(x, "Infos Plans", "DataPlan"), gone);
    EXPECT_EQ(valeur(x, "Infos Plans", "NbPlan"), "2");
    EXPECT_FALSE(QFile::exists(gone));
}

TEST_F(Workspace, OpeningABaseAloneWhenItsWorkspaceExists) {
    // Opening a base whose same-stem workspace exists asks whether to delete that workspace: no
    // keeps its plans, yes removes the file and starts with none. Either way the opened base
    // replaces the workspace's recorded Autre.mkb and goes to the top of the recent list.
    const struct {
        const char* name;
        int answer;
        int plans;
    } cases[] = {{"no keeps its plans", IDNO, 1}, {"yes deletes it", IDYES, 0}};
    for (const auto& c : cases) {
        SetUp();
        ui.clear();
        demarre();
        const QString b = base("base3.mkb", "B.mkb");
        const QString w = espace("B.zlt", dir.file("Autre.mkb"), {"Atelier"});
        ui.answer(c.answer);
        ouvre(b);
        EXPECT_EQ(ui.questions(), QStringList{"Le fichier Zolta <" + w +
                                              "> existe déjà, souhaitez-vous le supprimer ?"})
            << c.name;
        EXPECT_EQ(QFile::exists(w), c.answer != IDYES) << c.name;
        EXPECT_EQ(etat().travail.sNomBaseZolta, w);
        EXPECT_EQ(etat().travail.sNomBaseM, b);
        // base3.mkb is a fixture base with 3 sheets.
        EXPECT_EQ(etat().travail.iNbreFeuille, 3);
        EXPECT_EQ(etat().plans.iNbrePlan(), c.plans);
        EXPECT_EQ(etat().iModifie(), 0);
        expectEnabledExactly(
            menus(), avecFeuilles(c.plans ? kBaseOuverte + kPlansPresents : kBaseOuverte), c.name);
        // The information window shows the base's file name in capitals.
        EXPECT_EQ(app->infos().nomBase, "B.MKB");
        EXPECT_EQ(etat().recents.entree(1), b);

        EXPECT_TRUE(app->SauveTout());
        EXPECT_EQ(valeur(w, "Infos Plans", "DataPlan"), b) << c.name;
        EXPECT_EQ(valeur(w, "Infos Plans", "NbPlan"), QString::number(c.plans)) << c.name;
        EXPECT_TRUE(ui.errors().isEmpty()) << c.name;
    }
}

TEST_F(Workspace, NamesComeFromTheFileNameInDottedFolders) {
    // Names come from the file name only, so the dot in the folder name does not cut the path:
    // Site.mkb gives Site.zlt, Site_mkb.old and Site.bak in .parc.v2, and never .zlt or .bak at
    // the top of the folder.
    demarre();
    QDir(dir.path()).mkpath(".parc.v2");
    const QString b = base("base1.mkb", ".parc.v2/Site.mkb");
    ouvre(b);
    const QString w = dir.file(".parc.v2/Site.zlt");
    EXPECT_EQ(etat().travail.sNomBaseZolta, w);
    // avecCopies turns backups on; Site.bak is checked after a second save, once Site.zlt exists
    // on disk.
    avecCopies();
    EXPECT_TRUE(app->SauveTout());
    EXPECT_TRUE(QFile::exists(w));
    EXPECT_TRUE(QFile::exists(dir.file(".parc.v2/Site_mkb.old")));
    EXPECT_TRUE(app->SauveTout());
    EXPECT_TRUE(QFile::exists(dir.file(".parc.v2/Site.bak")));
    EXPECT_FALSE(QFile::exists(dir.file(".bak")));
    EXPECT_FALSE(QFile::exists(dir.file(".zlt")));
}

TEST_F(Workspace, AFileThatIsNeitherWorkspaceNorBaseIsRefused) {
    // A file that is neither a workspace nor a base is refused with one error, adds nothing to the
    // recent list and leaves no workspace open.
    demarre();
    const QString other = dir.write("notes.txt", "bonjour");
    ouvre(other);
    EXPECT_EQ(ui.errors(), QStringList{"Ouverture du fichier <" + other + "> impossible\r\n\r\n"});
    EXPECT_TRUE(etat().travail.sNomBaseZolta.isEmpty());
    EXPECT_EQ(etat().recents.nombre(), 0);
    expectEnabledExactly(menus(), kAucuneBase, "refused");
}

TEST_F(Workspace, LinkingABaseToAWorkspaceWithPlansWritesItAtOnce) {
    // Linking a base to a workspace that has plans writes the link into the file at once, and
    // still marks the workspace modified.
    demarre();
    const QString b = base("base3.mkb", "Parc.mkb");
    const QString x = espace("X.zlt", "", {"Atelier"});
    ouvre(x);
    expectEnabledExactly(menus(), kBaseOuverte + kPlansPresents, "no base yet");

    ui.openFile(b);
    app->CommandeLierMateriel();
    EXPECT_EQ(valeur(x, "Infos Plans", "DataPlan"), b) << "written before any Sauver";
    EXPECT_EQ(valeur(x, "Plan0", "NomPlan"), "Atelier");
    EXPECT_EQ(etat().travail.sNomBaseM, b);
    EXPECT_EQ(etat().travail.iNbreFeuille, 3);
    EXPECT_EQ(etat().iModifie(), 1);
    // The second title is the link dialog's, recorded after the one used to open the workspace.
    EXPECT_EQ(ui.dialogTitles, QStringList({"Ouvrir une Base Zolta micro",
                                            "Lier ou Créer une Base Matériel micro."}));
    expectEnabledExactly(menus(), avecFeuilles(kBaseOuverte + kPlansPresents), "linked");
    EXPECT_TRUE(ui.questions().isEmpty());
    EXPECT_TRUE(ui.errors().isEmpty());
}

TEST_F(Workspace, LinkingOverABaseWithSheets) {
    // Over a base with sheets, linking asks first: no, or yes with a cancelled dialog, changes
    // nothing, while yes with a file replaces the base and marks the workspace modified. With no
    // plans the workspace file is not rewritten, so DataPlan still names the old base.
    const struct {
        const char* name;
        int answer;
        QString chosen; // "" = dialog cancelled
        bool replaced;
    } cases[] = {
        {"no changes nothing", IDNO, "", false},
        {"yes, then cancel the dialog: nothing changes", IDYES, "", false},
        {"yes replaces it", IDYES, "Serveurs.mkb", true},
    };
    for (const auto& c : cases) {
        SetUp();
        ui.clear();
        demarre();
        const QString b = base("base3.mkb", "Parc.mkb");
        const QString other = base("base1.mkb", "Serveurs.mkb");
        const QString w = espace("W.zlt", b);
        ouvre(w);
        ASSERT_EQ(etat().travail.iNbreFeuille, 3);
        // Linking is reached through Imprimer la Base's question too; here, the menu.
        ui.answer(c.answer);
        // The dialog's reply is queued only after a yes, since a no never opens the dialog;
        // allAnswersUsed then proves that every queued reply was taken.
        if (c.answer == IDYES)
            ui.openFile(c.chosen.isEmpty() ? QString() : dir.file(c.chosen));
        app->CommandeLierMateriel();
        EXPECT_EQ(ui.questions().size(), 1) << c.name;
        EXPECT_EQ(etat().travail.sNomBaseM, c.replaced ? other : b) << c.name;
        EXPECT_EQ(etat().travail.iNbreFeuille, c.replaced ? 1 : 3) << c.name;
        EXPECT_EQ(etat().base.info.iNbFeuille, c.replaced ? 1 : 3) << c.name;
        EXPECT_EQ(etat().iModifie(), c.replaced ? 1 : 0) << c.name;
        expectEnabledExactly(menus(), avecFeuilles(kBaseOuverte), c.name);
        EXPECT_EQ(valeur(w, "Infos Plans", "DataPlan"), b) << c.name << ": no plans, no write";
        EXPECT_TRUE(ui.allAnswersUsed()) << c.name;
    }
}

TEST_F(Workspace, LinkingRefusesAFileThatIsNotABaseAndCreatesANewOne) {
    // Linking a file that is not a base reports it once and leaves both the current base and that
    // file unchanged.
    demarre();
    const QString b = base("base1.mkb", "Parc.mkb");
    const QString w = espace("W.zlt", b);
    ouvre(w);
    const QString texte = dir.write("lettre.mkb", "Cher collègue,\r\n");

    ui.answer(IDYES).openFile(texte);
    app->CommandeLierMateriel();
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors()[0].contains("<" + texte + ">"));
    EXPECT_EQ(etat().travail.sNomBaseM, b) << "the current base stays";
    EXPECT_EQ(TempDir::read(texte), "Cher collègue,\r\n");

    // A new name: created only after the question, in a folder that exists.
    const QString neuve = dir.file("Neuve.mkb");
    const QString question =
        "Le fichier <" + neuve +
        "> n'existe pas.\nVoulez-vous créer une nouvelle base Matériel micro ?";
    ui.clear();
    // Queued in the order the program asks: replace the base, pick the new name, then refuse to
    // create it.
    ui.answer(IDYES).openFile(neuve).answer(IDNO);
    app->CommandeLierMateriel();
    EXPECT_EQ(ui.questions().back(), question);
    EXPECT_EQ(etat().travail.sNomBaseM, b) << "no: nothing changes";
    // base1.mkb holds one sheet, and it stays.
    EXPECT_EQ(etat().travail.iNbreFeuille, 1);
    const QString sansDossier = dir.file("absent/Neuve.mkb");
    // A name inside a missing folder is refused before the creation question, so only two replies
    // are queued.
    ui.answer(IDYES).openFile(sansDossier);
    app->CommandeLierMateriel();
    EXPECT_TRUE(
        ui.errors().back().startsWith("Le dossier <" + dir.file("absent") + "> n'existe pas"));
    EXPECT_EQ(etat().travail.sNomBaseM, b);
    EXPECT_TRUE(ui.allAnswersUsed());

    ui.answer(IDYES).openFile(neuve).answer(IDYES);
    app->CommandeLierMateriel();
    EXPECT_EQ(ui.questions().back(), question);
    EXPECT_EQ(etat().travail.sNomBaseM, neuve);
    // The new base starts with no sheets and is written only at the next save, as a file starting
    // with BASE_M.
    EXPECT_EQ(etat().travail.iNbreFeuille, 0);
    EXPECT_EQ(app->infos().nomBase, "NEUVE.MKB");
    expectEnabledExactly(menus(), kBaseOuverte, "new base");
    EXPECT_EQ(etat().iModifie(), 1);
    EXPECT_TRUE(app->SauveTout());
    EXPECT_TRUE(TempDir::read(neuve).startsWith("BASE_M\r\n"));
    EXPECT_EQ(valeur(w, "Infos Plans", "DataPlan"), neuve);
    EXPECT_EQ(etat().iModifie(), 0);
}

// An existing empty file becomes the linked base, named in the information window, ready
// for a first sheet, and written as a base at the next Sauver.
TEST_F(Workspace, AnEmptyFileBecomesTheLinkedBase) {
    // An empty file is taken as a base with no sheets without any question, and the link is
    // written into the workspace at once because the workspace has a plan.
    demarre();
    const QString x = espace("X.zlt", "", {"Atelier"});
    ouvre(x);
    const QString vide = dir.write("Vide.mkb", "");
    ui.openFile(vide);
    app->CommandeLierMateriel();
    EXPECT_TRUE(ui.questions().isEmpty());
    EXPECT_TRUE(ui.errors().isEmpty());
    EXPECT_EQ(etat().travail.sNomBaseM, vide);
    EXPECT_EQ(etat().base.info.sNomCourt, "VIDE.MKB");
    EXPECT_EQ(app->infos().nomBase, "VIDE.MKB");
    EXPECT_EQ(app->infos().nbreFeuille, "0");
    EXPECT_EQ(valeur(x, "Infos Plans", "DataPlan"), vide);
    EXPECT_TRUE(menus().isEnabled("MenuM_NouveauFeuille"));
    EXPECT_EQ(etat().iModifie(), 1);
    EXPECT_TRUE(app->SauveTout());
    // The exact text of a saved base with no sheets and no plan file.
    EXPECT_EQ(TempDir::read(vide), "BASE_M\r\nnb_feuille 0\r\nfichier_plan \r\n");

    // Opened again through its workspace: still the linked base.
    ASSERT_TRUE(app->FermeBaseZolta());
    EXPECT_TRUE(ui.questions().isEmpty()) << "saved: closing asks nothing";
    // The base file is emptied again before reopening; the workspace still links it, with no
    // error.
    dir.write("Vide.mkb", "");
    ouvre(x);
    EXPECT_EQ(etat().travail.sNomBaseM, vide);
    EXPECT_EQ(app->infos().nomBase, "VIDE.MKB");
    EXPECT_EQ(etat().iModifie(), 0);
    EXPECT_TRUE(ui.errors().isEmpty());
}

TEST_F(Workspace, SaveWithBackupsKeepsThePreviousContents) {
    // Backup names come from each file's stem: the workspace's previous contents go to its .bak
    // and the base's to Parc_mkb.old, and Parc.bak also holds the base unless the workspace's own
    // backup takes that name, as Parc.zlt's does.
    const struct {
        const char* name;
        const char* workspace;
        const char* workspaceBackup;
        bool baseBak; // B.bak holds the base (when it is not the workspace's backup)
    } cases[] = {
        {"different names", "X.zlt", "X.bak", true},
        {"one stem for both", "Parc.zlt", "Parc.bak", false},
    };
    for (const auto& c : cases) {
        SetUp();
        ui.clear();
        demarre();
        const QString b = base("base3.mkb", "Parc.mkb");
        const QString x = espace(c.workspace, b, {"Atelier"});
        const QByteArray ancienX = TempDir::read(x);
        const QByteArray ancienB = TempDir::read(b);
        ouvre(x);
        avecCopies();
        ASSERT_TRUE(etat().plans.bNouveauPlan("Bureau"));
        EXPECT_EQ(etat().iModifie(), 1);

        EXPECT_TRUE(app->SauveTout()) << c.name;
        EXPECT_EQ(TempDir::read(dir.file(c.workspaceBackup)), ancienX) << c.name;
        EXPECT_EQ(TempDir::read(dir.file("Parc_mkb.old")), ancienB) << c.name;
        if (c.baseBak) {
            EXPECT_EQ(TempDir::read(dir.file("Parc.bak")), ancienB) << c.name;
        }
        EXPECT_EQ(valeur(x, "Infos Plans", "NbPlan"), "2") << c.name;
        EXPECT_EQ(valeur(x, "Plan1", "NomPlan"), "Bureau") << c.name;
        // The base is rewritten with its 3 sheets.
        EXPECT_TRUE(TempDir::read(b).startsWith("BASE_M\r\nnb_feuille 3\r\n")) << c.name;
        EXPECT_EQ(etat().iModifie(), 0);
        EXPECT_TRUE(ui.errors().isEmpty()) << c.name;
    }
}

TEST_F(Workspace, FailedSaveKeepsTheQuestionAndTheProgram) {
    // A workspace in a missing folder cannot be saved: a yes at quit keeps the program running
    // with the modification still counted, and every later save reports an error of its own.
    demarre();
    ui.saveFile(dir.file("absent/W.zlt"));
    app->NouvelleBaseZolta();
    ui.answer(IDYES);
    EXPECT_FALSE(quitte());
    EXPECT_EQ(ui.errors().size(), 1);
    EXPECT_EQ(etat().iModifie(), 1);
    EXPECT_FALSE(app->SauveTout());
    EXPECT_EQ(ui.errors().size(), 2) << "each failed save says so";
}

TEST_F(Workspace, CloseAsksWhenModifiedAndEmptiesEverything) {
    // While modified, closing asks; no, cancel and a failed box (0) all keep the workspace, and
    // only yes closes it, without saving.
    demarre();
    const QString b = base("base3.mkb", "Parc.mkb");
    const QString x = espace("X.zlt", b, {"Atelier"});
    ouvre(x);
    ASSERT_TRUE(etat().plans.bNouveauPlan("Bureau"));
    for (const int answer : {IDNO, IDCANCEL, 0}) {
        ui.answer(answer);
        EXPECT_FALSE(app->FermeBaseZolta());
        EXPECT_EQ(etat().plans.iNbrePlan(), 2);
    }
    ui.answer(IDYES);
    EXPECT_TRUE(app->FermeBaseZolta());
    EXPECT_EQ(ui.questions().last(), "Une partie des données n'est pas sauvegardée.\nEtes-vous sûr "
                                     "de vouloir fermer la Base?");
    EXPECT_EQ(valeur(x, "Infos Plans", "NbPlan"), "1") << "closed without saving";
    EXPECT_EQ(etat().plans.iNbrePlan(), 0);
    EXPECT_EQ(etat().base.info.iNbFeuille, 0);
    EXPECT_EQ(app->caption(), "Zolta");
    EXPECT_FALSE(app->infosVisibles());
    const InfosAffichees i = app->infos();
    EXPECT_EQ(i.nomZolta, "");
    EXPECT_EQ(i.nomBase, "");
    // The three counters read "0" each, so joined they read "000".
    EXPECT_EQ(i.nbreFeuille + i.nbrePlan + i.nbreIcones, "000");
    expectEnabledExactly(menus(), {"MenuBaseNouvelle", "MenuBaseOuvrir", "PushNew", "PushOpen"},
                         "closed");
}

TEST_F(Workspace, SaveAsWritesAFreshFileAndHeadsTheList) {
    // Save As over an existing file replaces its sections, makes it the current workspace and puts
    // it first in the recent list, ahead of the previous workspace, in the settings file too.
    demarre();
    const QString x = espace("X.zlt", "", {"Atelier"});
    ouvre(x);
    const QString y = dir.write("Y.zlt", "[Etranger]\r\ncle=1\r\n");
    ui.saveFile(y);
    app->SauveSous();
    EXPECT_EQ(etat().travail.sNomBaseZolta, y);
    EXPECT_FALSE(valeur(y, "Etranger", "cle").size()) << "the replaced file's sections are gone";
    EXPECT_EQ(valeur(y, "Plan0", "NomPlan"), "Atelier");
    EXPECT_EQ(etat().recents.entree(1), y);
    EXPECT_EQ(etat().recents.entree(2), x);
    EXPECT_EQ(valeur(ini(), "Options", "fichier1"), y);
}

TEST_F(Workspace, PrintingTheBaseWithoutSheetsOffersToLinkOne) {
    // With no base, printing asks to open one; a yes and a chosen file link it, this first call
    // still prints nothing, and the next call succeeds.
    demarre();
    ui.saveFile(dir.file("W.zlt"));
    app->NouvelleBaseZolta();
    const QString b = base("base1.mkb", "Parc.mkb");
    ui.answer(IDYES).openFile(b);
    EXPECT_FALSE(app->CommandeImprimerBase());
    EXPECT_EQ(ui.questions(), QStringList{"Impression impossible, aucune base Matériel ouverte. "
                                          "Souhaitez-vous en ouvrir une ?"});
    EXPECT_EQ(etat().travail.sNomBaseM, b);
    EXPECT_TRUE(menus().isEnabled("MenuBaseImprimerM"));
    EXPECT_TRUE(app->CommandeImprimerBase());
}

// File dialogs given a bare name open in the workspace's folder, else in the documents
// folder, else at home: never in the folder the program was started from.
TEST_F(Workspace, FileDialogsStartWhereTheUserWorks) {
    // HOME and XDG_CONFIG_HOME point at the test folder, so the documents-folder lookup sees only
    // what the test creates; both are restored at the end.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.file("config").toLocal8Bit());
    demarre();
    EXPECT_EQ(app->sDossierDialogues(), dir.path()) << "no documents folder: home";
    QDir(dir.path()).mkpath("Documents");
    // Once a Documents folder exists, it is preferred to home.
    EXPECT_EQ(app->sDossierDialogues(), dir.file("Documents"));
    QDir(dir.path()).mkpath("parc");
    ui.saveFile(dir.file("parc/site.zlt"));
    app->NouvelleBaseZolta();
    // The folder of an open workspace comes before both.
    EXPECT_EQ(app->sDossierDialogues(), dir.file("parc"));
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", config);
}
