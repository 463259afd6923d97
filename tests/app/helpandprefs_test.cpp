/*
 * Tests the help viewer and the preferences window through the application fixture. Help is shown
 * through a viewer callback that is swapped for a recording lambda. That callback gets the help
 * file plus an anchor built from a keyword, and a failure to find the file or to launch the viewer
 * is reported in French. Preference changes take effect at once: the help panel signal fires and
 * the save timer is reset. Valider then writes the options to the ini file. A timed save writes
 * the workspace only while there are unsaved changes.
 */
#include "appfixture.h"

#include <QDir>

using namespace zolta;
using namespace zolta::test;

namespace {
using HelpAndPreferences = AppFixture;
} // namespace

TEST_F(HelpAndPreferences, HelpFileFoundShownOrReported) {
    demarre();
    QStringList shown;
    bool viewerWorks = true;
    // The lambda records "file#anchor" and returns viewerWorks, so the test sees what would be
    // shown and can make the launch fail later by clearing that flag.
    app->setVisionneurAide([&](const QString& file, const QString& anchor) {
        shown << file + "#" + anchor;
        return viewerWorks;
    });

    // aide/zolta.html does not exist yet, so the viewer is never called; the user only gets an
    // info naming the missing file.
    app->AfficheAideFichier("Table");
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(ui.infos(), QStringList{"Affichage de l'aide impossible, le fichier d'aide "
                                      "<aide/zolta.html> est inaccessible"});

    QDir(dir.path()).mkpath("aide");
    const QString help = dir.write("aide/zolta.html", "<html/>");
    // Anchors are the keyword in lower case with accents dropped and spaces turned into hyphens:
    // "Feuille Matériel" gives "feuille-materiel". An empty keyword still opens the file, with an
    // empty anchor.
    const struct {
        const char* keyword;
        const char* anchor;
    } cases[] = {{"Table", "table"},
                 {"Introduction", "introduction"},
                 {"Preferences", "preferences"},
                 {"Feuille Matériel", "feuille-materiel"},
                 {"Plan", "plan"},
                 {"", ""}};
    for (const auto& c : cases) {
        shown.clear();
        app->AfficheAideFichier(c.keyword);
        EXPECT_EQ(shown, QStringList{help + "#" + c.anchor}) << c.keyword;
    }
    // When the viewer returns false, the failure becomes an error that names the help file.
    viewerWorks = false;
    app->AfficheAideFichier("Plan");
    EXPECT_EQ(ui.errors(), QStringList{"Impossible de lancer la visualisation du fichier d'aide <" +
                                       help + "> \r\n\r\n"});
}

TEST_F(HelpAndPreferences, PreferencesWindowRules) {
    demarre();
    std::vector<bool> aide;
    QStringList ligne;
    QObject::connect(app.get(), &Application::afficheAideChanged,
                     [&](bool visible) { aide.push_back(visible); });
    QObject::connect(app.get(), &Application::aidePreferences,
                     [&](const QString& text) { ligne << text; });

    Preferences prefs = etat().prefs;
    prefs.affiche_aide = false;
    prefs.minutes = "150";
    prefs.sauve_sauto = true;
    app->setPreferences(prefs);
    ASSERT_EQ(aide.size(), 1);
    EXPECT_FALSE(aide[0]) << "the help panel hides at once";
    // The value "150" comes back as "15", and the timer follows it: 15 * 60 * 1000 = 900000 ms.
    EXPECT_EQ(etat().prefs.minutes, "15");
    EXPECT_TRUE(app->minuterieSauvegarde().isActive());
    EXPECT_EQ(app->minuterieSauvegarde().interval(), 15 * 60 * 1000);

    // The text store moves between its file and memory with the box.
    ASSERT_FALSE(etat().textes.memoryMode());
    // Switching to memory also sets ram_textes and sends progress text on aidePreferences. The
    // last text is empty, which clears the line.
    app->ChangeTexteRam(true);
    EXPECT_TRUE(etat().textes.memoryMode());
    EXPECT_TRUE(etat().prefs.ram_textes);
    EXPECT_EQ(ligne.first(), "Chargement des données textuelles en mémoire, patientez s.v.p....");
    EXPECT_EQ(ligne.last(), "");
    app->ChangeTexteRam(false);
    EXPECT_FALSE(etat().textes.memoryMode());

    // Valider writes everything; the message only with "message".
    app->ValidePreferences();
    // The first Valider shows no info because message is off, yet the options are still written.
    EXPECT_TRUE(ui.infos().isEmpty());
    EXPECT_EQ(valeur(ini(), "Options", "affiche_aide"), "0");
    EXPECT_EQ(valeur(ini(), "Options", "minutes"), "15");
    prefs = etat().prefs;
    prefs.message = true;
    app->setPreferences(prefs);
    app->ValidePreferences();
    EXPECT_EQ(ui.infos(), QStringList{"Préférences enregistrées."});

    // Turning automatic saving off stops the timer as soon as the preferences are set.
    prefs.sauve_sauto = false;
    app->setPreferences(prefs);
    EXPECT_FALSE(app->minuterieSauvegarde().isActive());
}

TEST_F(HelpAndPreferences, TimedSaveOnlyWithUnsavedChanges) {
    demarre();
    const QString x = espace("X.zlt", "", {"Atelier"});
    ouvre(x);
    const QByteArray avant = TempDir::read(x);
    // With nothing modified, the file keeps exactly its previous bytes.
    app->SauvegardeAutomatique();
    EXPECT_EQ(TempDir::read(x), avant) << "nothing to save";
    ASSERT_TRUE(etat().plans.bNouveauPlan("Bureau"));
    // After a plan is added, the timed save writes NbPlan 2 and clears the unsaved-changes flag.
    app->SauvegardeAutomatique();
    EXPECT_EQ(valeur(x, "Infos Plans", "NbPlan"), "2");
    EXPECT_EQ(etat().iModifie(), 0);
}
