#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace zolta::test {

// A folder where writes run out of room on demand, for the failure tests of the saves.
//
// Where the machine allows mounts (root, as in CI), the folder is a small file system of
// its own (a tmpfs) and fill() really fills it: writes then fail as on a full disk, with
// ENOSPC. Elsewhere it is an ordinary folder, and fill() limits the size of the files the
// process may write (RLIMIT_FSIZE, SIGXFSZ ignored), so that writes fail the same way,
// with EFBIG. ZOLTA_TEST_NO_MOUNT=1 asks for the second form on any machine.
class SmallDisk {
public:
    explicit SmallDisk(qint64 size = 2 << 20);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const;

    // From now on a new file can take at most about `room` bytes.
    void fill(qint64 room = 0);
    // All the room back.
    void release();

    // The errno of a write that does not fit, and the French description the user sees.
    int expectedError() const;
    QString expectedDescription() const;
    // The files of the folder, the filler excepted: a failed save leaves nothing behind.
    QStringList files() const;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit oldLimit_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

} // namespace zolta::test
