#include "appfixture.h"
#include "core/filelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace zolta;
using namespace zolta::test;

namespace {
using Entrees = AppFixture;
} // namespace

// Folder and file names with blanks, quotes, a semicolon and shell syntax are plain names:
// the workspace, its base, their backups and their locks are written where they belong,
// and nothing is run.
TEST_F(Entrees, NamesWithBlanksQuotesAndShellSyntaxArePlainNames) {
    demarre();
    Preferences prefs = etat().prefs;
    prefs.bak_file = true;
    app->setPreferences(prefs);
    const QString folder = dir.file("Parc \"A\" l'étage; $(touch pris) `touch pris`");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString b = folder + "/base $(id) 'x'.mkb";
    QFile::copy(TempDir::fixture("app/base3.mkb"), b);
    const QString w =
        espace("Parc \"A\" l'étage; $(touch pris) `touch pris`/site $HOME.zlt", b, {"Atelier"});

    ouvre(w);
    EXPECT_TRUE(ui.messages.empty())
        << ui.texts(ui.messages.empty() ? Ui::Box::Error : ui.messages[0].kind)
               .join("\n")
               .toStdString();
    EXPECT_EQ(etat().travail.sNomBaseM, b);
    EXPECT_EQ(etat().travail.iNbreFeuille, 3);
    EXPECT_EQ(FileLock::status(w), FileLock::Status::Ours);
    EXPECT_EQ(FileLock::status(b), FileLock::Status::Ours);
    ui.prompt(true, "Réserve");
    ASSERT_TRUE(app->CommandeNouveauPlan());
    EXPECT_TRUE(app->SauveTout());
    EXPECT_TRUE(ui.messages.empty())
        << ui.texts(ui.messages.empty() ? Ui::Box::Error : ui.messages[0].kind)
               .join("\n")
               .toStdString();
    EXPECT_EQ(valeur(w, "Plan1", "NomPlan"), "Réserve");
    EXPECT_EQ(valeur(w, "Infos Plans", "DataPlan"), b);
    EXPECT_TRUE(QFileInfo::exists(folder + "/site $HOME.bak"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/base $(id) 'x'_mkb.old"));
    EXPECT_TRUE(app->FermeBaseZolta());

    const QStringList left =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList({"base $(id) 'x'.bak", "base $(id) 'x'.mkb",
                                 "base $(id) 'x'_mkb.old", "site $HOME.bak", "site $HOME.zlt"}));
    EXPECT_FALSE(QFileInfo::exists(dir.file("pris")));
    EXPECT_FALSE(QFileInfo::exists("pris"));
}
