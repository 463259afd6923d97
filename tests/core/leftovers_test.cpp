#include "core/leftovers.h"
#include "core/textstore.h"
#include "support/fakeui.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::TempDir;

namespace {

// Gives a file to another user where the test may (as root, as in CI).
bool giveAway(const QString& path) {
    return ::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

void setAge(const QString& path, int secondsAgo) {
    const time_t t = ::time(nullptr) - secondsAgo;
    const struct utimbuf times { t, t };
    ::utime(QFile::encodeName(path).constData(), &times);
}

} // namespace

// A running store keeps its file; a store of a run that ended abruptly goes; names that
// are not a store's, links, folders and other users' files stay.
TEST(Leftovers, AbandonedTextStoresGoHeldOnesStay) {
    FakeUi ui;
    TempDir dir;
    TextStore live;
    live.InitTextes(dir.file("Zolta32.ini"), dir.file("~ZOLTA030.tmp"));
    ASSERT_TRUE(live.fileOpen());
    ASSERT_EQ(live.sNouveauTexte("note en cours"), "1");

    const QString abandoned = dir.write("~ZOLTA123.tmp", "old notes");
    const QStringList kept = {dir.write("~ZOLTA12.tmp", "x"), dir.write("~ZOLTAabc.tmp", "x"),
                              dir.write("ZOLTA124.tmp", "x"), dir.write("~ZOLTA1234.tmp", "x")};
    const QString outside = dir.write("notes.txt", "kept");
    ASSERT_TRUE(QFile::link(outside, dir.file("~ZOLTA125.tmp")));
    ASSERT_TRUE(QDir().mkpath(dir.file("~ZOLTA126.tmp")));
    const QString foreign = dir.write("~ZOLTA127.tmp", "another user's");
    const bool foreignTested = giveAway(foreign);

    EXPECT_EQ(removeAbandonedTextStores(dir.path()), foreignTested ? 1 : 2);
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    EXPECT_TRUE(QFileInfo::exists(live.filePath()));
    EXPECT_EQ(live.sGetTexte(1), "note en cours");
    for (const QString& path : kept)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(dir.file("~ZOLTA125.tmp")).isSymLink());
    EXPECT_EQ(TempDir::read(outside), "kept");
    EXPECT_TRUE(QFileInfo(dir.file("~ZOLTA126.tmp")).isDir());
    EXPECT_EQ(QFileInfo::exists(foreign), foreignTested);

    // Once the run ends, its file is gone with it; nothing is left to clean.
    live.closeAndRemove();
    EXPECT_EQ(removeAbandonedTextStores(dir.path()), 0);
    EXPECT_EQ(removeAbandonedTextStores(dir.file("absent")), 0);
}

// The temporary file of a save cut short (target + "." + six random letters, written
// after the target's last save) goes before the next save; a person's file stays.
TEST(Leftovers, InterruptedSaveFilesGoBeforeTheNextSave) {
    TempDir dir;
    const QString target = dir.write("parc.mkb", "BASE_M\r\n");
    setAge(target, 3600);
    struct Case {
        const char* name;
        int ageSeconds;
        bool removed;
    };
    const Case cases[] = {
        {"parc.mkb.aBcDeF", 120, true},   {"parc.mkb.QwErTy", 61, true},
        {"parc.mkb.xKLmnP", 3600, true},  {"parc.mkb.ZyXwVu", 7200, false}, // older: a copy
        {"parc.mkb.PoIuYt", 5, false}, // a save may still be writing it
        {"parc.mkb.backup", 120, false},  {"parc.mkb.Backup", 120, false},
        {"parc.mkb.BACKUP", 120, false},  {"parc.mkb.BackUp", 120, false},
        {"parc.mkb.aBcDe", 120, false},   {"parc.mkb.aBcDeFg", 120, false},
        {"parc.mkb.aB1DeF", 120, false},  {"parc.mkbaBcDeFG", 120, false},
        {"autre.mkb.aBcDeF", 120, false}, {"parc.mkb.old.aBcDeF", 120, false},
    };
    for (const Case& c : cases)
        setAge(dir.write(c.name, "BASE_M\r\nFEUI"), c.ageSeconds);
    ASSERT_TRUE(QFile::link(dir.write("ailleurs", "x"), dir.file("parc.mkb.LiNkEd")));
    ASSERT_TRUE(QDir().mkpath(dir.file("parc.mkb.DoSsIer")));
    const QString foreign = dir.write("parc.mkb.OtHeRs", "x");
    setAge(foreign, 120);
    const bool foreignTested = giveAway(foreign);

    EXPECT_EQ(removeAbandonedSaveFiles(target), foreignTested ? 3 : 4);
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(dir.file(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(QFileInfo(dir.file("parc.mkb.LiNkEd")).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.file("parc.mkb.DoSsIer")).isDir());
    EXPECT_EQ(TempDir::read(target), "BASE_M\r\n");

    // The first save of a new file: whatever was left of an earlier attempt goes.
    setAge(dir.write("neuf.zlt.HgFdSa", "[Infos"), 120);
    EXPECT_EQ(removeAbandonedSaveFiles(dir.file("neuf.zlt")), 1);
    EXPECT_EQ(removeAbandonedSaveFiles(dir.file("absent/neuf.zlt")), 0);
}
