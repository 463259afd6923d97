#include "appfixture.h"
#include "support/smalldisk.h"

#include <QStringEncoder>

using namespace zolta;
using namespace zolta::test;

namespace {

using FileSafety = AppFixture;

const QByteArray kCourses = "Liste des courses\r\n- pain\r\n- caf\xe9\r\n";
const QByteArray kPdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";

} // namespace

// Ouvrir, a recent file and a file handed over while the program runs: a file that is
// neither a workspace nor a base is refused with its name, the current state stays as it
// was, and the file is never written.
TEST_F(FileSafety, AFileThatIsNotOursIsNeverOpenedNorWritten) {
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"a text file named .zlt", "courses.zlt", kCourses, "n'est pas une base Zolta micro"},
        {"another INI file named .zlt", "options.zlt", "[Options]\r\nmessage=0\r\n",
         "n'est pas une base Zolta micro"},
        {"a PDF renamed .mkb", "facture.mkb", kPdf, "n'est pas une base Matériel micro"},
        {"a base without marker", "liste.mkb", "FEUILLE\r\nnumero 1\r\n",
         "n'est pas une base Matériel micro"},
    };
    for (const auto& c : cases) {
        SetUp();
        ui.clear();
        demarre();
        const QString courant = espace("Courant.zlt", "", {"Atelier"});
        ouvre(courant);
        const QString etranger = dir.write(c.file, c.bytes);
        ui.clear();

        // Through the recent files: refused before the current workspace is closed.
        etat().recents.AjouteFichierRecent(etranger);
        ASSERT_TRUE(etat().plans.bNouveauPlan("Bureau"));
        app->OuvreFichierRecent(1);
        ASSERT_EQ(ui.errors().size(), 1) << c.name;
        EXPECT_TRUE(ui.errors()[0].startsWith("Le fichier <" + etranger + "> " + c.message))
            << c.name;
        EXPECT_TRUE(ui.questions().isEmpty()) << c.name << ": nothing asked, nothing closed";
        EXPECT_EQ(etat().travail.sNomBaseZolta, courant) << c.name;
        EXPECT_EQ(etat().plans.iNbrePlan(), 2) << c.name;
        // Handed over by the file manager or a second launch: the same.
        app->OuvreFichierDemande(etranger);
        EXPECT_EQ(ui.errors().size(), 2) << c.name;
        EXPECT_TRUE(ui.questions().isEmpty()) << c.name;
        EXPECT_EQ(etat().travail.sNomBaseZolta, courant) << c.name;

        // Through Ouvrir, once the workspace is closed.
        ui.answer(IDYES);
        ASSERT_TRUE(app->FermeBaseZolta());
        ui.clear();
        ouvre(etranger);
        ASSERT_EQ(ui.errors().size(), 1) << c.name;
        EXPECT_TRUE(ui.errors()[0].contains(c.message)) << c.name;
        EXPECT_TRUE(etat().travail.sNomBaseZolta.isEmpty()) << c.name;
        EXPECT_TRUE(menus().isEnabled("MenuBaseOuvrir")) << c.name;
        EXPECT_FALSE(menus().isEnabled("MenuBaseFermer")) << c.name;
        EXPECT_EQ(etat().recents.entree(1), etranger) << c.name << ": the list is unchanged";
        EXPECT_EQ(TempDir::read(etranger), c.bytes) << c.name;
        if (QString(c.file).endsWith(".mkb")) {
            EXPECT_FALSE(QFile::exists(dir.file(QString(c.file).replace(".mkb", ".zlt"))))
                << c.name;
        }
    }
}

TEST_F(FileSafety, ABaseOpenedAloneNeverReplacesAForeignFileOfItsWorkspaceName) {
    demarre();
    const QString b = base("base3.mkb", "Parc.mkb");
    const QString w = dir.write("Parc.zlt", kCourses);
    ouvre(b);
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors()[0].startsWith("Le fichier <" + w +
                                          "> n'est pas une base Zolta micro : la base Matériel <" +
                                          b + "> ne peut pas être ouverte seule"));
    EXPECT_TRUE(ui.questions().isEmpty()) << "never offered to delete it";
    EXPECT_TRUE(etat().travail.sNomBaseZolta.isEmpty());
    EXPECT_EQ(TempDir::read(w), kCourses);
}

// A workspace whose "DataPlan" names a file that is not a base opens without it; the
// file is never written, and the link stays recorded as it was.
TEST_F(FileSafety, ADataPlanNamingAForeignFileLeavesItAlone) {
    demarre();
    const QString texte = dir.write("notes.txt", kCourses);
    const QString x = espace("X.zlt", texte, {"Atelier"});
    ouvre(x);
    EXPECT_EQ(etat().travail.sNomBaseZolta, x);
    EXPECT_EQ(etat().plans.iNbrePlan(), 1);
    EXPECT_TRUE(etat().travail.sNomBaseM.isEmpty());
    EXPECT_EQ(app->infos().nomBase, "");
    EXPECT_EQ(ui.errors(), QStringList{"Le fichier <" + texte +
                                       "> n'est pas une base Matériel micro : il n'est ni ouvert "
                                       "ni modifié.\r\n\r\n"});
    ASSERT_TRUE(etat().plans.bNouveauPlan("Bureau"));
    EXPECT_TRUE(app->SauveTout());
    EXPECT_EQ(TempDir::read(texte), kCourses);
    EXPECT_EQ(valeur(x, "Infos Plans", "DataPlan"), texte);
    EXPECT_EQ(valeur(x, "Infos Plans", "NbPlan"), "2");
}

// A copy of a base saved by an editor in UTF-16 or with a UTF-8 mark is read whole, and
// the next save writes it back in its own encoding, mark included: nothing it holds is
// lost, letters beyond Windows-1252 included, and the next opening reads the same.
TEST_F(FileSafety, AUnicodeCopyOfABaseIsReadAndSavedInItsOwnEncoding) {
    const QString original = QString::fromLatin1(TempDir::read(TempDir::fixture("app/base3.mkb")))
                                 .replace("ACCUEIL", "R\u00e9ception")
                                 .replace("COMPTA-2", "\u0141\u00f3d\u017a-2");
    const struct {
        const char* name;
        QStringConverter::Encoding encoding;
    } cases[] = {
        {"UTF-16 LE", QStringConverter::Utf16LE},
        {"UTF-16 BE", QStringConverter::Utf16BE},
        {"UTF-8 with BOM", QStringConverter::Utf8},
    };
    for (const auto& c : cases) {
        SetUp();
        ui.clear();
        demarre();
        QStringEncoder encoder(c.encoding, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = encoder(original);
        const QString b = dir.write("Parc.mkb", bytes);
        const QString x = espace("X.zlt", b, {"Atelier"});
        ouvre(x);
        EXPECT_EQ(etat().travail.sNomBaseM, b) << c.name;
        EXPECT_EQ(etat().travail.iNbreFeuille, 3) << c.name;
        EXPECT_EQ(app->infos().nomBase, "PARC.MKB") << c.name;
        EXPECT_TRUE(ui.errors().isEmpty()) << c.name;
        EXPECT_EQ(etat().base.grilles.Grille_M.cell(2, 3), "R\u00e9ception") << c.name;
        EXPECT_EQ(etat().base.grilles.Grille_M.cell(1, 3), "\u0141\u00f3d\u017a-2") << c.name;
        etat().base.info.iModifie = 1;
        EXPECT_TRUE(app->SauveTout()) << c.name;
        EXPECT_TRUE(ui.messages().empty()) << c.name;
        const QByteArray saved = TempDir::read(b);
        EXPECT_EQ(QStringConverter::encodingForData(saved), c.encoding) << c.name;
        QStringDecoder decoder(c.encoding);
        const QString text = decoder(saved);
        EXPECT_TRUE(text.startsWith("BASE_M\r\nnb_feuille 3\r\n")) << c.name;
        EXPECT_TRUE(text.contains("\r\nnom R\u00e9ception\r\n")) << c.name;
        EXPECT_TRUE(text.contains("\r\nnom \u0141\u00f3d\u017a-2\r\n")) << c.name;

        // Opened and saved again: the same bytes.
        ASSERT_TRUE(app->FermeBaseZolta());
        ouvre(x);
        etat().base.info.iModifie = 1;
        EXPECT_TRUE(app->SauveTout()) << c.name;
        EXPECT_EQ(TempDir::read(b), saved) << c.name;
    }
}

// Sauver, and the settings written at Quitter, on a disk with no room left: each failure
// is told in French with the file's name, the unsaved-changes flag stays, and every
// previous file (workspace, base, their backups, settings) stays whole.
TEST_F(FileSafety, AFullDiskLosesNothing) {
    demarre();
    SmallDisk disk;
    const QString b = disk.file("Parc.mkb");
    QFile::copy(TempDir::fixture("app/base3.mkb"), b);
    const QString x = disk.file("X.zlt");
    QFile::copy(espace("X.zlt", b, {"Atelier"}), x);
    disk.write("X.bak", "[Infos Plans]\r\n");
    disk.write("Parc_mkb.old", "BASE_M\r\n");
    const QByteArray ancienX = TempDir::read(x);
    const QByteArray ancienB = TempDir::read(b);
    ouvre(x);
    avecCopies();
    ASSERT_TRUE(etat().plans.bNouveauPlan("Bureau"));
    etat().base.info.iModifie = 1;
    ui.clear();

    disk.fill();
    EXPECT_FALSE(app->SauveTout());
    disk.release();
    EXPECT_EQ(TempDir::read(x), ancienX);
    EXPECT_EQ(TempDir::read(b), ancienB);
    EXPECT_EQ(TempDir::read(disk.file("X.bak")), "[Infos Plans]\r\n");
    EXPECT_EQ(TempDir::read(disk.file("Parc_mkb.old")), "BASE_M\r\n");
    // Nothing but the files and the locks that say they are open.
    EXPECT_EQ(disk.files(), QStringList({".~lock.Parc.mkb#", ".~lock.X.zlt#", "Parc.mkb",
                                         "Parc_mkb.old", "X.bak", "X.zlt"}));
    EXPECT_EQ(etat().iModifie(), 1);
    const QStringList errors = ui.errors();
    ASSERT_EQ(errors.size(), 2) << "the backup, then the workspace; the base is not tried";
    EXPECT_TRUE(errors[0].startsWith("Copie du fichier <" + x + "> vers <" + disk.file("X.bak") +
                                     "> impossible : 61\r\n\r\n" + disk.expectedDescription()));
    EXPECT_TRUE(
        errors[1].startsWith("Enregistrement de la base Zolta <" + x +
                             "> impossible, le fichier précédent est conservé : 61\r\n\r\n" +
                             disk.expectedDescription()));

    // Quitter: the question, a save that fails, the program keeps running.
    ui.clear();
    disk.fill();
    ui.answer(IDYES);
    EXPECT_FALSE(quitte());
    disk.release();
    EXPECT_EQ(etat().iModifie(), 1);
    EXPECT_EQ(TempDir::read(x), ancienX);
    EXPECT_EQ(ui.errors().size(), 2) << "the failed save at Quitter says so";

    // With room again everything is written.
    EXPECT_TRUE(app->SauveTout());
    EXPECT_EQ(valeur(x, "Infos Plans", "NbPlan"), "2");
    EXPECT_EQ(TempDir::read(disk.file("X.bak")), ancienX);
    EXPECT_EQ(TempDir::read(disk.file("Parc_mkb.old")), ancienB);
}

// The workspace and its base are put in place together or not at all: a base that does not
// fit leaves the workspace as it was too, and the user is told of both.
TEST_F(FileSafety, TheWorkspaceIsReplacedWithItsBaseOrNotAtAll) {
    demarre();
    SmallDisk disk;
    const QString b = disk.file("Parc.mkb");
    QFile::copy(TempDir::fixture("app/base3.mkb"), b);
    const QString x = disk.file("X.zlt");
    QFile::copy(espace("X.zlt", b, {"Atelier"}), x);
    const QByteArray ancienX = TempDir::read(x);
    const QByteArray ancienB = TempDir::read(b);
    ouvre(x);
    ASSERT_TRUE(etat().plans.bNouveauPlan("Bureau"));
    // A supplier's name of 200 Ko: the base no longer fits in the room left, the workspace does.
    etat().base.grilles.Grille_M.setCell(0, 7, QString(200000, u'x'));
    etat().base.info.iModifie = 1;
    ui.clear();

    disk.fill(64 << 10);
    EXPECT_FALSE(app->SauveTout());
    disk.release();
    EXPECT_EQ(TempDir::read(x), ancienX);
    EXPECT_EQ(TempDir::read(b), ancienB);
    EXPECT_EQ(etat().iModifie(), 1);
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors()[0].startsWith("Erreur de traitement de la base M <" + b + ">"));
    EXPECT_EQ(ui.infos(), QStringList({"La base Zolta <" + x +
                                       "> n'a pas été enregistrée non plus : elle reste telle "
                                       "qu'elle était, avec sa base Matériel."}));
    EXPECT_EQ(disk.files(),
              QStringList({".~lock.Parc.mkb#", ".~lock.X.zlt#", "Parc.mkb", "X.zlt"}));

    EXPECT_TRUE(app->SauveTout());
    EXPECT_EQ(valeur(x, "Infos Plans", "NbPlan"), "2");
    EXPECT_EQ(etat().iModifie(), 0);
}

TEST_F(FileSafety, SettingsOnAFullDiskAreReportedAndKept) {
    SmallDisk disk;
    QProcessEnvironment env;
    env.insert("TMP", dir.path());
    app = std::make_unique<Application>(disk.path(), env);
    demarre();
    ASSERT_TRUE(QFile::exists(disk.file("Zolta32.ini")));
    const QByteArray avant = TempDir::read(disk.file("Zolta32.ini"));
    ui.clear();
    disk.fill();
    app->SauvePreferences();
    disk.release();
    EXPECT_EQ(TempDir::read(disk.file("Zolta32.ini")), avant);
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors()[0].startsWith("* ERREUR ECRITURE INI *\r\n\r\n" +
                                          disk.file("Zolta32.ini") + " : 61\r\n\r\n" +
                                          disk.expectedDescription()));
}
