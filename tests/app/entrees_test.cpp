#include "app/planservice.h"
#include "appfixture.h"
#include "core/filelock.h"
#include "support/userrights.h"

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
    EXPECT_TRUE(ui.messages().empty())
        << ui.texts(ui.messages().empty() ? Ui::Box::Error : ui.messages()[0].kind)
               .join("\n")
               .toStdString();
    EXPECT_EQ(etat().travail.sNomBaseM, b);
    EXPECT_EQ(etat().travail.iNbreFeuille, 3);
    EXPECT_EQ(FileLock::status(w), FileLock::Status::Ours);
    EXPECT_EQ(FileLock::status(b), FileLock::Status::Ours);
    ui.prompt(true, "Réserve");
    ASSERT_TRUE(app->planService().CommandeNouveauPlan());
    EXPECT_TRUE(app->SauveTout());
    EXPECT_TRUE(ui.messages().empty())
        << ui.texts(ui.messages().empty() ? Ui::Box::Error : ui.messages()[0].kind)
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

namespace {

QByteArray octetsAuHasard(int count) {
    QByteArray bytes;
    quint32 state = 2024;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

const QByteArray kEntete = "BASE_M\r\nnb_feuille 1\r\nfichier_plan \r\n";

} // namespace

// Files of every odd kind, opened through Base › Ouvrir... as a user would: what is not
// ours is refused with its name and never written; what is ours, however odd, opens,
// and a save then writes what the next opening reads back the same.
TEST_F(Entrees, OddFilesThroughOuvrir) {
    QByteArray listeLongue = kEntete + "FEUILLE\r\nnumero 1\r\nsoft\r\n";
    for (int i = 0; i < 10000; ++i)
        listeLongue += "Logiciel n\xb0 " + QByteArray::number(i) + "\r\n";
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
        const char* refus; // the start of the message, or nullptr when it opens
        int feuilles;
    };
    const Case cases[] = {
        {"binary named .zlt", "binaire.zlt", octetsAuHasard(100000), "n'est pas une base Zolta", 0},
        {"binary named .mkb", "binaire.mkb", octetsAuHasard(100000), "n'est pas une base Matériel",
         0},
        {"empty .zlt", "vide.zlt", "", nullptr, 0},
        {"empty .mkb", "vide.mkb", "", nullptr, 0},
        {"NUL bytes in values", "nul.mkb",
         kEntete + QByteArrayLiteral("FEUILLE\r\nnumero 1\r\nnom A\0B\r\nsoft\r\n\0\0\r\n"),
         nullptr, 1},
        {"a line of 50 MB", "ligne.mkb",
         kEntete + QByteArray(50 << 20, 'x') + "\r\nFEUILLE\r\nnumero 1\r\nnom fin\r\n", nullptr,
         1},
        {"10,000 list entries", "liste.mkb", listeLongue, nullptr, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        ui.clear();
        demarre();
        const QString path = dir.write(c.file, c.bytes);
        ouvre(path);
        if (c.refus) {
            ASSERT_EQ(ui.errors().size(), 1) << c.name;
            EXPECT_TRUE(ui.errors()[0].startsWith("Le fichier <" + path + "> " + c.refus))
                << c.name;
            EXPECT_FALSE(etat().travail.ouvert()) << c.name;
            EXPECT_EQ(TempDir::read(path), c.bytes) << c.name;
            continue;
        }
        EXPECT_TRUE(ui.messages().empty()) << c.name;
        ASSERT_TRUE(etat().travail.ouvert()) << c.name;
        EXPECT_EQ(etat().travail.iNbreFeuille, c.feuilles) << c.name;
        etat().base.info.iModifie = etat().travail.sNomBaseM.isEmpty() ? 0 : 1;
        etat().travail.bModifie = true;
        ASSERT_TRUE(app->SauveTout()) << c.name;
        const QByteArray premier = TempDir::read(path);

        // The next opening reads the same, and a save writes the same bytes. A base opened
        // alone finds the workspace its save made, and keeps it.
        ASSERT_TRUE(app->FermeBaseZolta()) << c.name;
        if (path.endsWith(".mkb"))
            ui.answer(IDNO);
        ouvre(path);
        EXPECT_EQ(etat().travail.iNbreFeuille, c.feuilles) << c.name;
        etat().base.info.iModifie = etat().travail.sNomBaseM.isEmpty() ? 0 : 1;
        etat().travail.bModifie = true;
        ASSERT_TRUE(app->SauveTout()) << c.name;
        EXPECT_EQ(TempDir::read(path), premier) << c.name;
        EXPECT_TRUE(ui.errors().isEmpty() && ui.infos().isEmpty()) << c.name;
        EXPECT_TRUE(ui.allAnswersUsed()) << c.name;
    }
}

// A folder in place of a file, a file that cannot be read, a folder where nothing can be
// written: told in French, nothing lost, the program goes on.
TEST_F(Entrees, UnreachableFilesAndFolders) {
    demarre();
    QDir().mkpath(dir.file("dossier.mkb"));
    ouvre(dir.file("dossier.mkb"));
    EXPECT_EQ(ui.errors(), QStringList{"Le fichier <" + dir.file("dossier.mkb") +
                                       "> n'est pas une base Matériel micro : il n'est ni "
                                       "ouvert ni modifié.\r\n\r\n"});
    EXPECT_FALSE(etat().travail.ouvert());

    const QString w = espace("site.zlt", "", {"Atelier"});
    const QByteArray avant = TempDir::read(w);
    {
        test::UserRights user;
        QFile::setPermissions(w, QFile::WriteOwner);
        ui.clear();
        ouvre(w);
        EXPECT_EQ(ui.errors(), QStringList{"Ouverture du fichier <" + w + "> impossible\r\n\r\n"});
        EXPECT_FALSE(etat().travail.ouvert());
        QFile::setPermissions(w, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Read-only folder: the file opens; Sauver asks before writing in place, and a No
    // keeps the file as it was, with a French message.
    ui.clear();
    ouvre(w);
    ASSERT_TRUE(etat().travail.ouvert());
    ui.prompt(true, "Réserve");
    ASSERT_TRUE(app->planService().CommandeNouveauPlan());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    {
        test::UserRights user;
        ui.clear();
        ui.answer(IDNO);
        EXPECT_FALSE(app->SauveTout());
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ui.questions().size(), 1);
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors()[0].contains("Permission refusée"));
    EXPECT_EQ(TempDir::read(w), avant);
    EXPECT_EQ(etat().iModifie(), 1);
}
