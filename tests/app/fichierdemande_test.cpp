/*
 * Tests a file named at launch, passed through `setFichierDemarrage` before `demarre`, and a file
 * handed over while the program runs, passed to `OuvreFichierDemande`. Each loop reruns the
 * fixture's SetUp for every case, writes the settings and workspaces it needs, queues any dialog
 * answers, then checks the messages shown, which workspace or base is open, the recent-files list
 * and the modified count.
 */
#include "appfixture.h"

using namespace zolta;
using namespace zolta::test;

namespace {

using FichierDemande = AppFixture;

// The exact question expected each time an unsaved workspace would be closed for a handed-over
// file.
const QString kQuestionFermer =
    "Une partie des données n'est pas sauvegardée.\nEtes-vous sûr de vouloir fermer la Base?";

} // namespace

// Whatever open_appli says, and even with no settings at all, the named file is the only one
// opened: the recent list holds just that file. A .mkb file named at launch is opened as a base,
// so it is checked against sNomBaseM instead.
TEST_F(FichierDemande, AFileNamedAtLaunchOpensInPlaceOfTheLastWorkspace) {
    const struct {
        const char* cas;
        QByteArray ini; // empty: the first start, without settings
        bool asBase;
    } cases[] = {
        {"in place of the last workspace", "[Options]\r\nopen_appli=-1\r\n", false},
        {"whether or not the last one is reopened", "[Options]\r\nopen_appli=0\r\n", false},
        {"at the very first start", "", false},
        {"a base alone", "[Options]\r\nopen_appli=-1\r\n", true},
    };
    for (const auto& c : cases) {
        SetUp();
        ui.clear();
        const QString dernier = espace("Dernier.zlt", "", {"Ancien"});
        // An empty `ini` writes no settings file, which makes this run a first start.
        if (!c.ini.isEmpty())
            ecritIni(c.ini + "defaut=" + dernier.toUtf8() + "\r\n");
        const QString fichier =
            c.asBase ? base("base1.mkb", "Parc.mkb") : espace("Parc.zlt", "", {"Atelier"});
        app->setFichierDemarrage(fichier);
        demarre();
        EXPECT_TRUE(ui.messages().empty()) << c.cas;
        EXPECT_EQ(etat().recents.entree(1), fichier) << c.cas;
        EXPECT_EQ(etat().recents.nombre(), 1) << c.cas << ": the last workspace was not opened";
        const QString& ouvert = c.asBase ? etat().travail.sNomBaseM : etat().travail.sNomBaseZolta;
        EXPECT_EQ(ouvert, fichier) << c.cas;
        EXPECT_EQ(etat().iModifie(), 0) << c.cas;
    }
}

// A missing file, a folder and a text file all give the same single error. The last workspace
// named in the settings is not opened in their place, so the recent list stays empty.
TEST_F(FichierDemande, AMissingOrForeignFileAtLaunchIsReportedAndNothingElseOpens) {
    const struct {
        const char* cas;
        QString name;
        bool create;
    } cases[] = {
        {"missing", "Absent.zlt", false},
        {"a folder", "Dossier.zlt", false},
        {"neither a workspace nor a base", "Notes.txt", true},
    };
    for (const auto& c : cases) {
        SetUp();
        ui.clear();
        const QString dernier = espace("Dernier.zlt", "", {"Ancien"});
        ecritIni("[Options]\r\nopen_appli=-1\r\ndefaut=" + dernier.toUtf8() + "\r\n");
        const QString fichier = dir.file(c.name);
        if (c.create)
            dir.write(c.name, "des notes");
        // `create` only writes plain files, so the folder case is built here.
        if (QString(c.name) == "Dossier.zlt")
            QDir().mkpath(fichier);
        app->setFichierDemarrage(fichier);
        demarre();
        EXPECT_EQ(ui.errors(),
                  QStringList{"Ouverture du fichier <" + fichier + "> impossible\r\n\r\n"})
            << c.cas;
        EXPECT_TRUE(etat().travail.sNomBaseZolta.isEmpty()) << c.cas;
        EXPECT_EQ(etat().recents.nombre(), 0) << c.cas;
    }
}

TEST_F(FichierDemande, AHandedOverFileReplacesTheOpenWorkspace) {
    const struct {
        const char* cas;
        bool modifie;
        // Answers are queued before the call. Each one must be consumed by exactly one close
        // question, so the question count equals the number of answers.
        std::vector<int> answers;
        bool opened;
    } cases[] = {
        {"nothing unsaved", false, {}, true},
        {"unsaved, cancel keeps it", true, {IDCANCEL}, false},
        {"unsaved, saved first", true, {IDYES}, true},
        {"unsaved, no then yes drops the changes", true, {IDNO, IDYES}, true},
    };
    for (const auto& c : cases) {
        SetUp();
        ui.clear();
        demarre();
        const QString courant = espace("Courant.zlt", "", {"Atelier"});
        const QString remis = espace("Remis.zlt", "", {"Bureau", "Salle"});
        ouvre(courant);
        if (c.modifie) {
            // Adding a plan leaves the current workspace unsaved, which is what makes the close
            // question appear.
            ASSERT_TRUE(etat().plans.bNouveauPlan("Accueil"));
        }
        for (const int answer : c.answers)
            ui.answer(answer);
        app->OuvreFichierDemande(remis);
        EXPECT_EQ(ui.questions().size(), static_cast<qsizetype>(c.answers.size())) << c.cas;
        for (const QString& q : ui.questions())
            EXPECT_EQ(q, kQuestionFermer) << c.cas;
        EXPECT_EQ(etat().travail.sNomBaseZolta, c.opened ? remis : courant) << c.cas;
        EXPECT_EQ(etat().recents.entree(1), c.opened ? remis : courant) << c.cas;
        EXPECT_TRUE(ui.errors().isEmpty()) << c.cas;
    }
}

TEST_F(FichierDemande, AHandedOverFileAlreadyOpenMissingOrForeignLeavesTheWorkspace) {
    demarre();
    const QString courant = espace("Courant.zlt", "", {"Atelier"});
    ouvre(courant);
    ASSERT_TRUE(etat().plans.bNouveauPlan("Accueil"));

    // Handing over the workspace that is already open asks nothing, shows nothing and keeps its
    // unsaved change.
    app->OuvreFichierDemande(courant);
    EXPECT_TRUE(ui.messages().empty()) << "the open workspace is not reopened";
    EXPECT_EQ(etat().iModifie(), 1);

    // Refused before the open workspace is closed for them.
    for (const QString& refuse : {dir.file("Absent.zlt"), dir.write("Notes.txt", "des notes")}) {
        ui.clear();
        app->OuvreFichierDemande(refuse);
        EXPECT_EQ(ui.errors(),
                  QStringList{"Ouverture du fichier <" + refuse + "> impossible\r\n\r\n"});
        EXPECT_TRUE(ui.questions().isEmpty());
        EXPECT_EQ(etat().travail.sNomBaseZolta, courant);
        EXPECT_EQ(etat().iModifie(), 1);
    }
}
