/*
 * Tests the functions that choose the temporary folder, the settings file path, whether a program
 * folder counts as an installed copy, temporary file names and the help file. Each test builds a
 * chosen environment or a scratch folder, calls a free function or `NomFichierTemp`, and compares
 * the returned path with an expected string. `CopieInstallee` lays out a prefix tree that several
 * tests use as the installed case.
 */
#include "app/environment.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zolta;
using zolta::test::TempDir;

namespace {

// Only the given pairs are inserted, so the variables of the running process never reach the
// lookups; an empty value is still inserted, which lets the second case check that an empty TMP is
// passed over for TEMP.
QProcessEnvironment envDe(std::initializer_list<std::pair<const char*, QString>> values) {
    QProcessEnvironment env;
    for (const auto& [name, value] : values)
        env.insert(name, value);
    return env;
}

} // namespace

// The expected order is TMP, TEMP, TMPDIR, then the program folder, with exactly one trailing
// slash: "/t3/" stays "/t3/", not "/t3//".
TEST(Environnement, TemporaryFolderOrder) {
    TempDir dir;
    const QString prog = dir.path();
    const struct {
        const char* what;
        QProcessEnvironment env;
        QString expected;
    } cases[] = {
        {"TMP first", envDe({{"TMP", "/t1"}, {"TEMP", "/t2"}, {"TMPDIR", "/t3"}}), "/t1/"},
        {"then TEMP", envDe({{"TMP", ""}, {"TEMP", "/t2"}, {"TMPDIR", "/t3"}}), "/t2/"},
        {"then TMPDIR", envDe({{"TMPDIR", "/t3/"}}), "/t3/"},
        {"then the program folder", envDe({}), prog + "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sRepertoireTempDe(c.env, prog), c.expected) << c.what;
    // With no variable set and a program folder that does not exist, the result falls back to
    // /tmp/.
    EXPECT_EQ(sRepertoireTempDe(envDe({}), "/nonexistent/bin"), "/tmp/") << "no folder to write";
}

TEST(Environnement, SettingsBesideAWritableProgram) {
    TempDir dir;
    EXPECT_EQ(sCheminFichierIni(dir.path()), dir.path() + "/Zolta32.ini");
    // For a folder that does not exist, the file keeps its name but must lie somewhere outside
    // that folder.
    const QString elsewhere = sCheminFichierIni("/nonexistent/bin");
    EXPECT_TRUE(elsewhere.endsWith("/Zolta32.ini"));
    EXPECT_FALSE(elsewhere.startsWith("/nonexistent"));
}

// A copy installed under a prefix: prefix/bin/zolta and its data in prefix/share/zolta-micro.
struct CopieInstallee {
    // Owns the scratch tree, so it is removed with the object; `bin` points at its prefix/bin
    // folder.
    TempDir dir;
    QString bin;
    CopieInstallee() {
        QDir(dir.path()).mkpath("prefix/bin");
        QDir(dir.path()).mkpath("prefix/share/zolta-micro/aide");
        bin = dir.file("prefix/bin");
    }
};

// "/usrlocal/bin" expects false, so /usr is matched as a whole path component rather than as a
// string prefix; an empty folder name is never installed.
TEST(Environnement, InstalledCopiesAreRecognised) {
    CopieInstallee installee;
    TempDir portable;
    const struct {
        const char* what;
        QString folder;
        bool installed;
    } cases[] = {
        {"the system's programs", "/usr/bin", true},
        {"a local installation", "/usr/local/bin", true},
        {"a prefix with its data folder", installee.bin, true},
        {"the same, named with a trailing slash", installee.bin + "/", true},
        {"a portable copy", portable.path(), false},
        {"a folder named like /usr", "/usrlocal/bin", false},
        {"no folder", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bCopieInstallee(c.folder), c.installed) << c.what;
}

TEST(Environnement, AnInstalledCopyNeverWritesBesideItself) {
    // Its folder is writable here, as /usr/bin is for root.
    CopieInstallee installee;
    // The settings file must not land anywhere in the install tree, even though that tree is
    // writable here.
    const QString ini = sCheminFichierIni(installee.bin);
    EXPECT_TRUE(ini.endsWith("/Zolta32.ini"));
    EXPECT_FALSE(ini.startsWith(installee.dir.path())) << ini.toStdString();

    // Unlike the portable case, an installed copy never falls back to its own folder: after TMP
    // comes XDG_RUNTIME_DIR, only if that folder exists, and otherwise /tmp/.
    TempDir runtime;
    const struct {
        const char* what;
        QProcessEnvironment env;
        QString expected;
    } cases[] = {
        {"TMP still first", envDe({{"TMP", "/t1"}, {"XDG_RUNTIME_DIR", runtime.path()}}), "/t1/"},
        {"the user's runtime folder", envDe({{"XDG_RUNTIME_DIR", runtime.path()}}),
         runtime.path() + "/"},
        {"a runtime folder that is gone", envDe({{"XDG_RUNTIME_DIR", "/nonexistent/run"}}),
         "/tmp/"},
        {"no runtime folder", envDe({}), "/tmp/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sRepertoireTempDe(c.env, installee.bin), c.expected) << c.what;
}

TEST(Environnement, TemporaryNames) {
    TempDir dir;
    Environnement e;
    const auto env = envDe({{"TMP", dir.path()}});
    NomFichierTemp namer;
    // Each name is the TMP folder, "/~", the prefix, then a number in the range the pattern
    // allows, ending in ".tmp".
    const QRegularExpression pattern("^" + QRegularExpression::escape(dir.path()) +
                                     "/~ZOLTA0(2[3-9]|3[0-9])\\.tmp$");
    QString last;
    for (int i = 0; i < 20; ++i) {
        const QString name = namer.sGetNomFichierTemp(e, "ZOLTA", env);
        EXPECT_TRUE(pattern.match(name).hasMatch()) << name.toStdString();
        last = name;
    }
    // The call also records the chosen folder, with its trailing slash, in the `Environnement` it
    // is given.
    EXPECT_EQ(e.sRepertoireTemp, dir.path() + "/");
    // "é l'x!long" becomes "__l_x": é, the blank and the quote turn into underscores, and the
    // prefix is cut to five characters, the length of "ZOLTA". An empty prefix falls back to
    // ZOLTA.
    const QString cleaned = namer.sGetNomFichierTemp(e, "é l'x!long", env);
    EXPECT_TRUE(cleaned.contains("/~__l_x0")) << cleaned.toStdString();
    EXPECT_TRUE(namer.sGetNomFichierTemp(e, "", env).contains("/~ZOLTA0"));
}

TEST(Environnement, HelpFileLookup) {
    TempDir dir;
    QDir(dir.path()).mkpath("aide");
    const QString inFolder = dir.write("aide/zolta.html", "<html/>");
    bool found = false;
    // A relative name is looked up under the program folder; an absolute one is returned as it is,
    // and `found` is set in both cases.
    EXPECT_EQ(sResoutFichierAide("aide/zolta.html", dir.path(), &found), inFolder);
    EXPECT_TRUE(found);
    EXPECT_EQ(sResoutFichierAide(inFolder, "/nowhere", &found), inFolder);
    EXPECT_TRUE(found);
    QFile::remove(inFolder);
    const QString beside = dir.write("zolta.html", "<html/>");
    EXPECT_EQ(sResoutFichierAide("aide/zolta.html", dir.path(), &found), beside);
    QFile::remove(beside);
    // When neither place holds the file, the name comes back unchanged and `found` is false.
    EXPECT_EQ(sResoutFichierAide("aide/zolta.html", dir.path(), &found), "aide/zolta.html");
    EXPECT_FALSE(found);

    // A page of that name in the folder the program was started from is not the help.
    const QString ici = QDir::currentPath();
    const QString piege = dir.write("aide/zolta.html", "<html/>");
    QDir::setCurrent(dir.path());
    EXPECT_EQ(sResoutFichierAide("aide/zolta.html", "/nowhere", &found), "aide/zolta.html");
    EXPECT_FALSE(found);
    QDir::setCurrent(ici);
    QFile::remove(piege);

    // An installed copy finds it in its data folder.
    CopieInstallee installee;
    const QString installed =
        installee.dir.write("prefix/share/zolta-micro/aide/zolta.html", "<html/>");
    EXPECT_EQ(sResoutFichierAide("aide/zolta.html", installee.bin, &found), installed);
    EXPECT_TRUE(found);
}
