/*
 * Scenario tests that drive the whole application through AppFixture and FakeUi to follow the
 * recent-files list. Opening and closing workspaces fills the list, which must match the menu
 * items and the fichierN keys in the settings. Reopening an entry moves it to the top, unsaved
 * changes bring up the close question, and a file gone from disk is reported and dropped.
 */
#include "appfixture.h"

using namespace zolta;
using namespace zolta::test;

namespace {

using Recents = AppFixture;

// Every question recorded while opening a recent file over unsaved changes must equal this text.
const QString kQuestionFermer =
    "Une partie des données n'est pas sauvegardée.\nEtes-vous sûr de vouloir fermer la Base?";

} // namespace

TEST_F(Recents, FiveFilesThenASixthThenReopenOne) {
    demarre();
    QStringList paths;
    for (const char* name : {"A.zlt", "B.zlt", "C.zlt", "D.zlt", "E.zlt", "F & G.zlt"}) {
        paths << espace(name, "");
        ouvre(paths.last());
        // Closing each workspace before the next is opened keeps any unsaved-changes question from
        // interrupting.
        ASSERT_TRUE(app->FermeBaseZolta());
    }
    // Six files were opened and five are kept, newest first, so A is gone.
    const QStringList expected = {paths[5], paths[4], paths[3], paths[2], paths[1]};
    EXPECT_TRUE(menus().isVisible("MenuSeparateurAncienFichier"));
    for (int k = 1; k <= 5; ++k) {
        const QString item = "MenuAncienFichier" + QString::number(k);
        EXPECT_TRUE(menus().isVisible(item)) << k;
        EXPECT_EQ(etat().recents.entree(k), expected[k - 1]) << k;
        EXPECT_EQ(valeur(ini(), "Options", "fichier" + QString::number(k)), expected[k - 1]) << k;
    }
    // "F & G.zlt" shows its ampersand doubled, while entry 4 (C) shows its path unchanged.
    EXPECT_EQ(menus().caption("MenuAncienFichier1"), "&1 " + QString(paths[5]).replace("&", "&&"));
    EXPECT_EQ(menus().caption("MenuAncienFichier4"), "&4 " + paths[2]);

    // Reopening C (entry 4) from the list: it moves to the top, the others keep their order.
    app->OuvreFichierRecent(4);
    EXPECT_EQ(etat().travail.sNomBaseZolta, paths[2]);
    const QStringList after = {paths[2], paths[5], paths[4], paths[3], paths[1]};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(valeur(ini(), "Options", "fichier" + QString::number(k)), after[k - 1]) << k;
    EXPECT_TRUE(ui.questions().isEmpty());
    EXPECT_TRUE(ui.errors().isEmpty());
    // After the reopen, exactly the kBaseOuverte set of menu items must be enabled.
    expectEnabledExactly(menus(), kBaseOuverte, "reopened from the list");

    // The path with "&" reopens from its entry, not from its caption.
    app->OuvreFichierRecent(2);
    EXPECT_EQ(etat().travail.sNomBaseZolta, paths[5]);
}

TEST_F(Recents, UnsavedChangesQuestionsWhenOpeningARecentFile) {
    const struct {
        const char* name;
        std::vector<int> answers;
        bool saved;
        bool opened;
    } cases[] = {
        {"cancel: nothing happens", {IDCANCEL}, false, false},
        {"a failed box counts as cancel", {0}, false, false},
        {"no, then no: the workspace stays open", {IDNO, IDNO}, false, false},
        {"no, then yes: closed without saving", {IDNO, IDYES}, false, true},
        {"yes: saved, then closed without a second question", {IDYES}, true, true},
    };
    for (const auto& c : cases) {
        // Each row restarts the fixture so answers, files and the list start fresh.
        SetUp();
        ui.clear();
        demarre();
        // Cible is opened and closed first, so it becomes entry 2 once Courant is opened.
        const QString cible = espace("Cible.zlt", "", {"Cible"});
        ouvre(cible);
        ASSERT_TRUE(app->FermeBaseZolta());
        const QString courant = espace("Courant.zlt", "", {"Atelier"});
        ouvre(courant);
        // The new plan marks Courant modified, which makes OuvreFichierRecent ask before closing
        // it.
        ASSERT_TRUE(etat().plans.bNouveauPlan("Bureau"));
        const QByteArray avant = TempDir::read(courant);

        for (const int answer : c.answers)
            ui.answer(answer);
        app->OuvreFichierRecent(2);
        EXPECT_EQ(ui.questions().size(), static_cast<qsizetype>(c.answers.size())) << c.name;
        for (const QString& q : ui.questions())
            EXPECT_EQ(q, kQuestionFermer) << c.name;
        // A save is detected by comparing the file's bytes with those taken before the call.
        EXPECT_EQ(TempDir::read(courant) != avant, c.saved) << c.name;
        EXPECT_EQ(etat().travail.sNomBaseZolta, c.opened ? cible : courant) << c.name;
        // Cible has one plan, while Courant has Atelier plus the unsaved Bureau.
        EXPECT_EQ(etat().plans.iNbrePlan(), c.opened ? 1 : 2) << c.name;
        EXPECT_EQ(etat().iModifie(), c.opened ? 0 : 1) << c.name;
        EXPECT_EQ(etat().recents.entree(1), c.opened ? cible : courant) << c.name;
    }
}

TEST_F(Recents, AMissingFileIsReportedAndLeavesTheList) {
    demarre();
    const QString a = espace("A.zlt", ""), b = espace("B.zlt", "");
    ouvre(a);
    ASSERT_TRUE(app->FermeBaseZolta());
    ouvre(b);
    QFile::remove(a);
    // Entry 2 is a, which is now gone from disk.
    app->OuvreFichierRecent(2);
    // The open fails with one error, the current workspace stays, and the entry leaves both the
    // list and the settings.
    EXPECT_EQ(ui.errors(), QStringList{"Ouverture du fichier <" + a + "> impossible\r\n\r\n"});
    EXPECT_EQ(etat().travail.sNomBaseZolta, b) << "the current workspace stays open";
    EXPECT_EQ(etat().recents.nombre(), 1);
    EXPECT_FALSE(menus().isVisible("MenuAncienFichier2"));
    EXPECT_EQ(valeur(ini(), "Options", "fichier2"), "");
}
