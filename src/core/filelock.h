#pragma once

#include <QString>

namespace zolta {

// Who has a file open, as the lock file beside it says: ".~lock." + file name + "#",
// one line "full name,login,host,dd.mm.yyyy hh:mm,details;", the convention of the common
// office suites (whose own lock files are read the same way). This program puts in
// the details its process number and start time, so that a lock left by a run that
// ended abruptly is known for what it is on the host that wrote it.
struct LockOwner {
    QString name; // full name, may be empty
    QString login;
    QString host;
    QString time;          // "dd.mm.yyyy hh:mm", as written
    qint64 pid = 0;        // 0 when the lock was not written by this program
    qint64 startTicks = 0; // the process's start, in clock ticks after the boot
    // "Jean Dupont (jdupont), sur le poste bureau-3, depuis le 18.04.2024 10:32"; the
    // parts the lock does not give are left out.
    QString describe() const;

    // The owner a lock file's bytes name (its first line, "\" escapes undone); the parts
    // it does not give are empty or 0.
    static LockOwner fromLine(const QByteArray& bytes);
    // The line this program writes for the owner, which fromLine reads back as it is.
    QByteArray line() const;
    bool operator==(const LockOwner&) const = default;
};

class FileLock {
public:
    enum class Status {
        Free,  // no lock file
        Ours,  // written by this very process
        Taken, // another user, another host, or a program still running here
        Stale, // written on this host by a process that is gone
    };

    static QString lockPath(const QString& file);
    static Status status(const QString& file, LockOwner* owner = nullptr);
    // This process, as its lock file names it.
    static LockOwner self();

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on file for this process: creates the lock file, or takes over one
    // this process already wrote. False when another lock is there or the folder takes no
    // new file (a folder of someone else's, a read-only medium): the file is then
    // opened without a lock. A lock held on another file is released first.
    bool acquire(const QString& file);
    // Removes a lock that is still stale when looked at again; true when it went.
    static bool removeStale(const QString& file);
    // Removes the lock file when it is still this process's own.
    void release();
    bool held() const { return !file_.isEmpty(); }
    QString file() const { return file_; }

private:
    QString file_;
};

} // namespace zolta
