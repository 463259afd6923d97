/*
 * Exercises the path and file helpers: splitting and rebuilding paths written with either
 * separator, backup names, existence checks, copies, opening files, launching programs and
 * documents, and the message and drive-type helpers. Where a test expects a message box, a FakeUi
 * is alive so that errors and infos can be read back and document openings take their scripted
 * result. A TempDir holds the files.
 */
#include "core/files.h"
#include "support/fakeui.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::TempDir;

// Both '/' and '\' split a path; a name with no separator comes back as both folder and name, and
// a trailing separator gives an empty name.
TEST(Files, PathPieces) {
    struct Case {
        QString path, folder, name;
    };
    const std::vector<Case> cases = {
        {"/home/u/a.zlt", "/home/u", "a.zlt"},
        {"C:\\a\\b.txt", "C:\\a", "b.txt"},
        {"C:\\b.txt", "C:", "b.txt"},
        {"/home/u/plans\\fond.bmp", "/home/u/plans", "fond.bmp"}, // both separators
        {"sans", "sans", "sans"},
        {"/home/u/", "/home/u", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sRepertoireDe(c.path), c.folder) << qPrintable(c.path);
        EXPECT_EQ(sNomFichierDe(c.path), c.name) << qPrintable(c.path);
    }
    // A separator is added only when none ends the path, a trailing backslash is kept, and blank
    // input yields an empty string.
    EXPECT_EQ(sAjouteSeparateur("/home/u"), "/home/u/");
    EXPECT_EQ(sAjouteSeparateur("/home/u/"), "/home/u/");
    EXPECT_EQ(sAjouteSeparateur("C:\\data\\"), "C:\\data\\");
    EXPECT_EQ(sAjouteSeparateur("   "), "");
    // One trailing separator of either kind is dropped.
    EXPECT_EQ(sSansSeparateur("/home/u/"), "/home/u");
    EXPECT_EQ(sSansSeparateur("C:\\data\\"), "C:\\data");
    EXPECT_EQ(sSansSeparateur("/home/u"), "/home/u");
    // The program folder ends in '/' and exists.
    EXPECT_TRUE(sRepertoireAppli().endsWith('/'));
    EXPECT_TRUE(QFileInfo(sRepertoireAppli()).isDir());
    EXPECT_EQ(sRepertoireWindows(), "");
}

TEST(Files, ExtensionsAndBackupNames) {
    struct Case {
        QString path, bak, old;
    };
    // The .bak name replaces everything from the first dot of the file name, so X.tar.zlt gives
    // X.bak; the .old name turns that dot into '_' and adds .old, giving X_tar.zlt.old. The
    // leading dot of .notes.zlt is not taken, and a name with no dot still gets '_' before .old.
    const std::vector<Case> cases = {
        {"/data/X.zlt", "/data/X.bak", "/data/X_zlt.old"},
        {"/data/B.mkb", "/data/B.bak", "/data/B_mkb.old"},
        {"/a/.b/X.zlt", "/a/.b/X.bak", "/a/.b/X_zlt.old"}, // dotted folder left alone
        {"/a.d/X", "/a.d/X.bak", "/a.d/X_.old"},           // no "." in the name
        {"/home/u/.notes.zlt", "/home/u/.notes.bak", "/home/u/.notes_zlt.old"},
        {"C:\\data\\X.tar.zlt", "C:\\data\\X.bak", "C:\\data\\X_tar.zlt.old"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sNomSauvegarde(c.path), c.bak) << qPrintable(c.path);
        EXPECT_EQ(sNomSauvegarde(c.path, true), c.old) << qPrintable(c.path);
    }
    EXPECT_EQ(sAvecExtension("/home/u/.config/Parc.mkb", ".zlt"), "/home/u/.config/Parc.zlt");

    // Case and a leading dot in the extension do not matter, a dotted folder is not an extension,
    // an empty path or extension never matches, and 'b.zlt' still matches x.old.zlt.
    const std::vector<std::tuple<QString, QString, bool>> same = {{"C:\\a\\x.ZLT", ".zlt", true},
                                                                  {"/a/x.zlt", "zlt", true},
                                                                  {"/a/x", ".zlt", false},
                                                                  {"/a.zlt/x", ".zlt", false},
                                                                  {"", ".zlt", false},
                                                                  {"/a/x.zlt", "", false},
                                                                  {"/a/x.mkb", ".zlt", false},
                                                                  {"/a/x.old.zlt", "b.zlt", true}};
    for (const auto& [path, ext, expected] : same)
        EXPECT_EQ(bMemeExtension(path, ext), expected) << qPrintable(path) << qPrintable(ext);
}

TEST(Files, ExistenceAndCopies) {
    FakeUi ui;
    TempDir dir;
    const QString x = dir.write("X.zlt", "nouveau");
    dir.write("X.bak", "ancien");
    dir.write(".cache", "");
    dir.write("*.zlt", "etoile");

    EXPECT_TRUE(bFichierExiste(x));
    EXPECT_TRUE(bFichierExiste("  " + x + "/ "));    // trimmed, final separator dropped
    EXPECT_TRUE(bFichierExiste(dir.file(".cache"))); // dot-files count
    EXPECT_FALSE(bFichierExiste(dir.path()));        // a folder
    EXPECT_FALSE(bFichierExiste(""));
    EXPECT_FALSE(bFichierExiste("   "));
    EXPECT_FALSE(bFichierExiste(dir.file("?.zlt"))); // no wildcards
    EXPECT_TRUE(bFichierExiste(dir.file("*.zlt")));  // a literal name
    // Unlike bFichierExiste, bTrouveFichier accepts a folder.
    EXPECT_TRUE(bTrouveFichier(dir.path()));

    // The backup overwrites the existing X.bak, which held 'ancien'.
    CopieSauvegarde(x);
    EXPECT_EQ(TempDir::read(dir.file("X.bak")), "nouveau");
    CopieSauvegarde(x, true);
    EXPECT_EQ(TempDir::read(dir.file("X_zlt.old")), "nouveau");
    CopieAvecExtension(x, ".sav");
    EXPECT_EQ(TempDir::read(dir.file("X.sav")), "nouveau");
    // A missing source leaves no backup behind.
    CopieSauvegarde(dir.file("absent.zlt"));
    EXPECT_FALSE(bFichierExiste(dir.file("absent.bak")));

    EXPECT_FALSE(bCopieFichier(dir.file("absent"), dir.file("cible"))); // no message
    EXPECT_FALSE(bCopieFichier("", dir.file("cible")));
    // Neither a missing source nor an empty name shows any box.
    EXPECT_TRUE(ui.messages().empty());

    // The folder 'sous' does not exist, so the copy fails with one error naming both paths.
    const QString target = dir.file("sous/cible");
    EXPECT_FALSE(bCopieFichier(x, target));
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors()[0].startsWith("Copie du fichier <" + x + "> vers <" + target +
                                          "> impossible : "));

    EXPECT_TRUE(bSupprimeFichier(dir.file("X.sav")));
    EXPECT_FALSE(bFichierExiste(dir.file("X.sav")));
    EXPECT_TRUE(bSupprimeFichier(dir.file("X.sav"))); // already gone: still true

    // The result is a pointer, null on failure, when an error box names the file.
    auto in = iOuvreFichierLecture(x);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->readAll(), "nouveau");
    EXPECT_FALSE(iOuvreFichierLecture(dir.file("absent")));
    EXPECT_EQ(ui.errors().back(),
              "Ouverture du fichier <" + dir.file("absent") + "> impossible\r\n\r\n");
    // An empty name fails with an error showing empty brackets.
    EXPECT_FALSE(iOuvreFichierEcriture(""));
    EXPECT_EQ(ui.errors().back(), "Création du fichier <> impossible\r\n\r\n");
    auto out = iOuvreFichierEcriture(dir.file("w.txt"));
    ASSERT_TRUE(out);
    out->write("ok");
    EXPECT_TRUE(out->commit());
    EXPECT_EQ(TempDir::read(dir.file("w.txt")), "ok");
}

// Launch failures show an error; successful launches and openings leave the busy flag cleared.
TEST(Files, ProgramsAndDocuments) {
    FakeUi ui;
    TempDir dir;
    EXPECT_FALSE(iExecuteShellWin(""));
    EXPECT_EQ(ui.errors().back(),
              "iExecuteShellWin() : Aucun nom d'exécutable n'est passé à la fonction.\r\n\r\n");
    const QString missing = dir.file("absent.exe");
    EXPECT_FALSE(iExecuteShellWin(missing));
    EXPECT_EQ(ui.errors().back(),
              "Le fichier <" + missing + "> est inexistant, exécution impossible\r\n\r\n");
    const QString marker = dir.file("lance");
    // The shell writes its physical working folder to the marker named by $0; the loop then polls
    // up to 200 times 10 ms, 2 s, for the text.
    EXPECT_TRUE(iExecuteShellWin("/bin/sh", {"-c", "pwd -P > \"$0\"", marker}));
    for (int i = 0; i < 200 && TempDir::read(marker).isEmpty(); ++i)
        QThread::msleep(10);
    // Run from the program's folder.
    EXPECT_EQ(TempDir::read(marker).trimmed(), QFileInfo("/bin").canonicalFilePath().toUtf8());
    EXPECT_FALSE(ui.busy);

    // Queued results: 0 lets the first opening succeed, 31 makes the second fail with the
    // no-association text.
    ui.clear();
    ui.documentResult(0).documentResult(31);
    const QString doc = dir.write("plan.bmp", "");
    EXPECT_TRUE(bOuvreDocument(doc));
    EXPECT_FALSE(bOuvreDocument(doc));
    EXPECT_EQ(ui.errors().back(),
              "Lancement document " + doc +
                  " : Pas d'association pour cette extention de fichier\r\n\r\n");
    // A missing document fails with the not-found text and, as the list below shows, is not
    // recorded as opened.
    EXPECT_FALSE(bOuvreDocument(dir.file("absent.bmp")));
    EXPECT_EQ(ui.errors().back(),
              "Lancement document " + dir.file("absent.bmp") + " : Fichier introuvable\r\n\r\n");
    EXPECT_EQ(ui.openedDocuments, QStringList({doc, doc}));

    // A web address goes through the same document opening and takes the queued 0.
    ui.documentResult(0);
    OuvreAdresseWeb("https://www.zolta-micro.fr");
    EXPECT_EQ(ui.openedDocuments.back(), "https://www.zolta-micro.fr");
    EXPECT_FALSE(ui.busy);
    EXPECT_TRUE(ui.helpText().isEmpty());

    // Codes without a text of their own, such as 0 and 17, read 'Erreur inconnue'.
    const std::vector<std::pair<int, QString>> texts = {
        {2, "Fichier introuvable"}, {5, "Acces refusé"},    {28, "Liaison DDE : Temps dépassé"},
        {32, "DLL introuvable"},    {0, "Erreur inconnue"}, {17, "Erreur inconnue"}};
    for (const auto& [code, text] : texts)
        EXPECT_EQ(sTexteErreurDocument(code), text) << code;
}

TEST(Files, MessagesAndDrives) {
    FakeUi ui;
    // Code -40 shows the creation error, an unknown code shows nothing, and MsgCode 20 shows an
    // info.
    MsgFichier("/a/b", -40);
    MsgFichier("/a/b", 12); // no such code: nothing
    MsgCode("x", 20);
    EXPECT_EQ(ui.errors(), QStringList{"Création du fichier </a/b> impossible\r\n\r\n"});
    EXPECT_EQ(ui.infos(), QStringList{"Impression terminée"});

    TempDir dir;
    // A drive letter, a drive root or an empty path yields 1.
    EXPECT_EQ(iTypeDisque("C"), 1);
    EXPECT_EQ(iTypeDisque("c:\\"), 1);
    EXPECT_EQ(iTypeDisque(""), 1);
    // A real folder yields 2, 3 or 4, and a path not yet created takes the type of its closest
    // existing folder.
    const int here = iTypeDisque(dir.path());
    EXPECT_TRUE(here == 3 || here == 2 || here == 4) << here;
    EXPECT_EQ(iTypeDisque(dir.file("pas/encore/cree")), here); // the closest existing folder
}
