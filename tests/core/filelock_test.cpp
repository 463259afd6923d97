#include "core/filelock.h"
#include "core/fingerprint.h"
#include "support/tempdir.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace zolta;
using zolta::test::TempDir;

namespace {

QString lockText(const QString& file) {
    return QString::fromUtf8(TempDir::read(FileLock::lockPath(file)));
}

// A process of this host that has ended: its number is free (or taken by another).
qint64 endedProcess() {
    QProcess p;
    p.start("true");
    p.waitForFinished();
    return p.processId() > 0 ? p.processId() : 999999;
}

} // namespace

// The lock file beside a file names who has it open, in the office suites' form; it is
// this process's own until released, and released only by its owner.
TEST(FileLock, NamesTheUserAndGoesWithTheSession) {
    TempDir dir;
    const QString base = dir.write("parc,1;x.mkb", "BASE_M\r\n");
    EXPECT_EQ(FileLock::lockPath(base), dir.file(".~lock.parc,1;x.mkb#"));
    EXPECT_EQ(FileLock::status(base), FileLock::Status::Free);
    {
        FileLock lock;
        ASSERT_TRUE(lock.acquire(base));
        EXPECT_TRUE(lock.held());
        const LockOwner me = FileLock::self();
        LockOwner owner;
        EXPECT_EQ(FileLock::status(base, &owner), FileLock::Status::Ours);
        EXPECT_EQ(owner.login, me.login);
        EXPECT_EQ(owner.host, me.host);
        EXPECT_EQ(owner.pid, ::getpid());
        EXPECT_TRUE(lockText(base).endsWith(";\n"));
        EXPECT_EQ(lockText(base).count(','), 4 + me.name.count(',') + me.login.count(','));
        // Taken again by the same run: still one lock.
        FileLock again;
        EXPECT_TRUE(again.acquire(base));
        again.release();
        EXPECT_EQ(FileLock::status(base), FileLock::Status::Free);
        EXPECT_TRUE(lock.acquire(base));
    }
    EXPECT_FALSE(QFileInfo::exists(FileLock::lockPath(base)));

    // Another user's lock stays where it is, whatever this run does.
    dir.write(".~lock.parc,1;x.mkb#", "Jean Dupont\\, DSI,jdupont,bureau-3,18.04.2024 10:32,"
                                      "file:///home/jdupont/.config/libreoffice/4;");
    LockOwner other;
    EXPECT_EQ(FileLock::status(base, &other), FileLock::Status::Taken);
    EXPECT_EQ(other.describe(),
              "Jean Dupont, DSI (jdupont), sur le poste bureau-3, depuis le 18.04.2024 10:32");
    FileLock mine;
    EXPECT_FALSE(mine.acquire(base));
    mine.release();
    EXPECT_FALSE(FileLock::removeStale(base));
    EXPECT_TRUE(QFileInfo::exists(FileLock::lockPath(base)));

    // A folder that takes no new file: no lock, and nothing else goes wrong.
    EXPECT_FALSE(mine.acquire(dir.file("absent/b.mkb")));
}

// A lock written on this host by a run that has ended is stale and may be removed; one
// of a live run, or of another host, is not. Empty or foreign text is somebody's lock.
TEST(FileLock, StaleLocksAreTold) {
    TempDir dir;
    const QString zlt = dir.write("site.zlt", "[Infos Plans]\r\n");
    const LockOwner me = FileLock::self();
    struct Case {
        const char* name;
        QString text;
        FileLock::Status status;
    };
    const Case cases[] = {
        {"ended run here",
         ",u," + me.host + ",01.01.2024 08:00,zolta-micro:" + QString::number(endedProcess()) +
             ":1;",
         FileLock::Status::Stale},
        {"number reused by a later process",
         ",u," + me.host + ",01.01.2024 08:00,zolta-micro:" + QString::number(::getppid()) + ":1;",
         FileLock::Status::Stale},
        {"live run here",
         ",u," + me.host + ",01.01.2024 08:00,zolta-micro:" + QString::number(::getppid()) + ":0;",
         FileLock::Status::Taken},
        {"ended run elsewhere",
         ",u,autre-poste,01.01.2024 08:00,zolta-micro:" + QString::number(endedProcess()) + ":1;",
         FileLock::Status::Taken},
        {"office suite here", ",u," + me.host + ",01.01.2024 08:00,file:///x;",
         FileLock::Status::Taken},
        {"empty", "", FileLock::Status::Taken},
    };
    for (const Case& c : cases) {
        dir.write(".~lock.site.zlt#", c.text.toUtf8());
        EXPECT_EQ(FileLock::status(zlt), c.status) << c.name;
        EXPECT_EQ(FileLock::removeStale(zlt), c.status == FileLock::Status::Stale) << c.name;
        EXPECT_EQ(QFileInfo::exists(FileLock::lockPath(zlt)), c.status != FileLock::Status::Stale)
            << c.name;
    }
    LockOwner unknown;
    dir.write(".~lock.site.zlt#", "");
    FileLock::status(zlt, &unknown);
    EXPECT_EQ(unknown.describe(), "un autre utilisateur");
}

// A file rewritten by someone else since it was read is told from one only touched.
TEST(FileFingerprint, TellsAnotherWriterFromATouch) {
    TempDir dir;
    const QString file = dir.write("parc.mkb", "BASE_M\r\nnb_feuille 1\r\n");
    const FileFingerprint loaded = FileFingerprint::of(file);
    EXPECT_TRUE(loaded.exists);
    EXPECT_EQ(loaded.changeOf(file), FileFingerprint::Change::None);

    const struct utimbuf later { ::time(nullptr) + 60, ::time(nullptr) + 60 };
    ASSERT_EQ(::utime(QFile::encodeName(file).constData(), &later), 0);
    EXPECT_EQ(loaded.changeOf(file), FileFingerprint::Change::None);

    dir.write("parc.mkb", "BASE_M\r\nnb_feuille 2\r\n"); // same size, other bytes
    EXPECT_EQ(loaded.changeOf(file), FileFingerprint::Change::Modified);
    dir.write("parc.mkb", "BASE_M\r\n");
    EXPECT_EQ(loaded.changeOf(file), FileFingerprint::Change::Modified);
    QFile::remove(file);
    EXPECT_EQ(loaded.changeOf(file), FileFingerprint::Change::Removed);

    // A file that did not exist when the work began, and that someone then created.
    const FileFingerprint none = FileFingerprint::of(dir.file("neuf.zlt"));
    EXPECT_FALSE(none.exists);
    EXPECT_EQ(none.changeOf(dir.file("neuf.zlt")), FileFingerprint::Change::None);
    dir.write("neuf.zlt", "x");
    EXPECT_EQ(none.changeOf(dir.file("neuf.zlt")), FileFingerprint::Change::Modified);
}

// The owner a lock names, written back as this program writes its locks, reads back the
// same: commas, semicolons and backslashes are escaped, and a line end, escaped or not,
// is never part of a field (found by fuzzing the reader).
TEST(FileLock, AnOwnerReadsBackAsItIsWritten) {
    const QByteArray lignes[] = {
        "Jean Dupont,jdupont,bureau-3,18.04.2024 10:32,file:///x;",
        "Paul\\, fils,paul,poste-2,01.01.2024 08:00,zolta-micro:1234:567;\n",
        "Paul\\, Paul\\\\\\\rpu,ag,,20a-miosPaul\\,2te0",
        "\\;nom\\\\,\\\n,h\xc3\xb4te,,zolta-micro: 12 :x;",
        "",
    };
    for (const QByteArray& ligne : lignes) {
        const LockOwner lu = LockOwner::fromLine(ligne);
        EXPECT_EQ(LockOwner::fromLine(lu.line()), lu) << ligne.toStdString();
        EXPECT_FALSE(lu.describe().isEmpty());
    }
    EXPECT_EQ(LockOwner::fromLine(lignes[1]).name, "Paul, fils");
    EXPECT_EQ(LockOwner::fromLine(lignes[1]).pid, 1234);
}
