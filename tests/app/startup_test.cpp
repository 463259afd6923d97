/*
 * Checks what starting the program does with the settings file and the last workspace, and what
 * quitting writes back, each test starting the program in the fixture's temporary folder. A first
 * start writes every default key and removes notes left by an earlier run. A start over a written
 * settings file restores the window placement, the text store's mode, the autosave timer and the
 * last workspace. A last workspace that no longer exists is reported once and forgotten, while a
 * base opened alone and never saved is reopened alone.
 */
#include "appfixture.h"

#include <QDir>

using namespace zolta;
using namespace zolta::test;

namespace {
using Startup = AppFixture;

const QString kQuestionQuitter =
    "Une partie des données n'est pas sauvegardée\nSouhaitez-vous les sauvegarder ?";
} // namespace

TEST_F(Startup, FirstStartWritesTheDefaults) {
    // Before the first start there is no settings file, so every value checked below comes from
    // the start writing its defaults.
    ASSERT_FALSE(QFile::exists(ini()));
    // The notes of a run that ended abruptly go at the next start.
    const QString abandonnee = dir.write("~ZOLTA777.tmp", "notes");
    demarre();
    EXPECT_FALSE(QFile::exists(abandonnee));
    ASSERT_TRUE(QFile::exists(ini()));
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } expected[] = {
        {"Zolta Micro", "Version", "2.0"},  {"Options", "ram_textes", "0"},
        {"Options", "position", "0"},       {"Options", "left", "345"},
        {"Options", "top", "1905"},         {"Options", "sauve_sauto", "0"},
        {"Options", "minutes", "15"},       {"Options", "bak_file", "0"},
        {"Options", "open_appli", "-1"},    {"Options", "affiche_aide", "-1"},
        {"Options", "message", "0"},        {"Options", "sauve_feuille", "0"},
        {"materiel", "init_feuille", "-1"}, {"materiel", "init_val", "0"},
        {"Options", "defaut", ""},          {"Options", "width", "8655"},
        {"Options", "height", "5145"},      {"Options", "windowstate", "0"},
        {"Options", "iheight", "2250"},     {"Options", "iwidth", "4725"},
        {"Options", "fichier1", ""},        {"Options", "fichier5", ""},
    };
    for (const auto& e : expected) {
        bool found = false;
        // found is checked as well as the value, so that a key whose expected value is empty, such
        // as defaut or fichier1, has to be present in the file and cannot be passing only as a
        // missing key.
        EXPECT_EQ(valeur(ini(), e.section, e.key, &found), e.value) << e.key;
        EXPECT_TRUE(found) << e.key;
    }
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(etat().bChargement);
    // kAucuneBase lists exactly the menus enabled with no base; any other enabled entry fails the
    // check.
    expectEnabledExactly(menus(), kAucuneBase, "first start");
    EXPECT_FALSE(menus().isVisible("MenuSeparateurAncienFichier"));

    // The text store's file lives in the temporary folder until the end of the run.
    const QString temp = etat().env.sFichierTemp;
    // The store's file is created under the test folder, the program's temporary folder here.
    EXPECT_TRUE(temp.startsWith(dir.path() + "/~ZOLTA0")) << temp.toStdString();
    EXPECT_TRUE(QFile::exists(temp));
    // Quitting with nothing modified asks no question and removes the store's file.
    EXPECT_TRUE(quitte());
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_EQ(ui.count(Ui::Box::Question), 0);
}

TEST_F(Startup, RestoresPreferencesPlacementAndTheLastWorkspace) {
    const QString last = espace("dernier.zlt", "", {"Rez-de-chaussée"});
    // A settings file with a maximised window, a saved placement, autosave every 5 minutes, texts
    // held in memory, and a last workspace with one plan.
    ecritIni("[Options]\r\nposition=-1\r\nleft=600\r\ntop=900\r\nwidth=9000\r\nheight=6000\r\n"
             "windowstate=2\r\niheight=2400\r\niwidth=5000\r\nsauve_sauto=-1\r\nminutes=5\r\n"
             "ram_textes=-1\r\ndefaut=" +
             last.toUtf8() + "\r\n");
    demarre();
    const Placement& p = etat().placement;
    EXPECT_EQ(p.windowState, 2);
    EXPECT_EQ(p.left, 600);
    EXPECT_EQ(p.top, 900);
    // While maximised, the stored width and height are not taken and the Placement defaults stay;
    // quitting then leaves the file's 9000 unchanged.
    EXPECT_EQ(p.width, Placement().width) << "a maximised window keeps its size";
    EXPECT_EQ(p.height, Placement().height);
    EXPECT_EQ(p.infoHeight, 2400);
    EXPECT_EQ(p.infoWidth, 5000);
    EXPECT_TRUE(etat().textes.memoryMode());
    EXPECT_TRUE(app->minuterieSauvegarde().isActive());
    // minutes=5 gives 5 × 60 × 1000 = 300000 ms.
    EXPECT_EQ(app->minuterieSauvegarde().interval(), 5 * 60 * 1000);

    EXPECT_EQ(etat().travail.sNomBaseZolta, last);
    EXPECT_EQ(etat().plans.iNbrePlan(), 1);
    // Reopening the workspace counts as no modification.
    EXPECT_EQ(etat().iModifie(), 0);
    // The reopened plan is the active window: a new icon may be placed on it.
    expectEnabledExactly(
        menus(), kBaseOuverte + kPlansPresents + kZoomPlan + QStringList{"MenuM_NouveauIcone"},
        "reopened");
    // The recent-files menu puts an accelerator, &1, in front of the path of the first entry.
    EXPECT_EQ(menus().caption("MenuAncienFichier1"), "&1 " + last);
    EXPECT_TRUE(ui.messages().empty());

    // Quitting writes the store's actual mode back.
    EXPECT_TRUE(quitte());
    // ram_textes is written back from the store's actual mode, which is -1 here, as it was read at
    // start.
    EXPECT_EQ(valeur(ini(), "Options", "ram_textes"), "-1");
    EXPECT_EQ(valeur(ini(), "Options", "defaut"), last);
    EXPECT_EQ(valeur(ini(), "Options", "width"), "9000") << "not rewritten while maximised";
}

// A last workspace that is gone is said once, in French, and dropped from the settings
// and the recent files; one the user does not want reopened is left alone.
TEST_F(Startup, LastWorkspaceGoneOrNotWanted) {
    // One round where the last workspace is wanted but was never created, and one where it exists
    // but open_appli says not to reopen it; SetUp runs again at the top of each round.
    for (const bool voulue : {true, false}) {
        SetUp();
        ui.clear();
        const QString parti = dir.file("parti.zlt");
        const QString la = espace("la.zlt", "");
        const QString dernier = voulue ? parti : la;
        ecritIni("[Options]\r\nopen_appli=" + QByteArray(voulue ? "-1" : "0") +
                 "\r\ndefaut=" + dernier.toUtf8() + "\r\nfichier1=" + dernier.toUtf8() +
                 "\r\nfichier2=" + la.toUtf8() + "\r\n");
        demarre();
        // In both rounds the program starts with no workspace.
        EXPECT_TRUE(etat().travail.sNomBaseZolta.isEmpty()) << voulue;
        expectEnabledExactly(menus(), kAucuneBase, voulue ? "deleted" : "not wanted");
        if (!voulue) {
            EXPECT_TRUE(ui.messages().empty());
            // Not wanted: nothing is said and defaut keeps the existing workspace.
            EXPECT_EQ(valeur(ini(), "Options", "defaut"), la);
            continue;
        }
        EXPECT_EQ(ui.infos(), QStringList{"La dernière base ouverte, <" + parti +
                                          ">, est introuvable : Zolta Micro démarre sans base "
                                          "et ne cherchera plus à la rouvrir."});
        // Wanted but gone: defaut is emptied and the gone file leaves the recent list, so the
        // fichier2 entry moves up to entry 1.
        EXPECT_EQ(valeur(ini(), "Options", "defaut"), "");
        EXPECT_EQ(etat().recents.entree(1), la);
        EXPECT_EQ(valeur(ini(), "Options", "fichier1"), la);
        EXPECT_EQ(menus().caption("MenuAncienFichier1"), "&1 " + la);
    }
}

// A base opened alone and quit unsaved: its workspace was never written, so the next start
// opens the base alone again, without a word.
TEST_F(Startup, BaseOpenedAloneIsReopenedAlone) {
    // Opening a base alone names a workspace after it in the same folder, Parc.zlt for Parc.mkb;
    // quitting unsaved writes no such file and records the base itself as the last one.
    demarre();
    const QString mkb = base("base3.mkb", "Parc.mkb");
    ouvre(mkb);
    ASSERT_EQ(etat().travail.sNomBaseZolta, dir.file("Parc.zlt"));
    EXPECT_TRUE(quitte());
    EXPECT_FALSE(QFile::exists(dir.file("Parc.zlt")));
    EXPECT_EQ(valeur(ini(), "Options", "defaut"), mkb);

    // A second program over the same folder and settings, with TMP pointing at the test folder so
    // its temporary files land there as well.
    app.reset();
    QProcessEnvironment env;
    env.insert("TMP", dir.path());
    app = std::make_unique<Application>(dir.path(), env);
    demarre();
    EXPECT_EQ(etat().travail.sNomBaseM, mkb);
    // The base's sheets are read again on this start.
    EXPECT_GT(etat().travail.iNbreFeuille, 0);
    EXPECT_TRUE(ui.errors().isEmpty());
    EXPECT_TRUE(ui.infos().isEmpty());
}
