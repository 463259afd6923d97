#include "core/filelock.h"

#include "core/files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolta {

namespace {

const QString kDetailsPrefix = QStringLiteral("zolta-micro:");
constexpr qint64 kLongestLock = 4096;

// Field 22 of /proc/PID/stat: when the process started, which tells a process from a
// later one that was given the same number. 0 when unknown.
qint64 startTicksOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.read(kLongestLock);
    // The command name, field 2, is between brackets and may hold blanks.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // Field 3 is the first after the brackets.
    return fields.size() > 19 ? fields[19].toLongLong() : 0;
}

bool processAlive(qint64 pid, qint64 startTicks) {
    if (pid <= 0 || pid > INT_MAX)
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
    const qint64 now = startTicksOf(pid);
    return now == 0 || startTicks == 0 || now == startTicks;
}

QString escaped(const QString& field) {
    QString out;
    for (const QChar c : field) {
        if (c == u',' || c == u';' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

// The fields of a lock line, up to its ";", with "\" escapes undone.
QStringList fieldsOf(const QString& line) {
    QStringList fields(1);
    for (qsizetype i = 0; i < line.size(); ++i) {
        QChar c = line[i];
        // A line end is never part of a field, escaped or not: the line a field is
        // written back on could not hold it.
        if (c == u'\\' && i + 1 < line.size()) {
            c = line[++i];
            if (c != u'\r' && c != u'\n')
                fields.back() += c;
        } else if (c == u',') {
            fields << QString();
        } else if (c == u';') {
            break;
        } else if (c != u'\r' && c != u'\n') {
            fields.back() += c;
        }
    }
    return fields;
}

} // namespace

LockOwner LockOwner::fromLine(const QByteArray& bytes) {
    const QStringList f = fieldsOf(QString::fromUtf8(bytes));
    LockOwner owner;
    owner.name = f.value(0).trimmed();
    owner.login = f.value(1).trimmed();
    owner.host = f.value(2).trimmed();
    owner.time = f.value(3).trimmed();
    const QString details = f.value(4).trimmed();
    if (details.startsWith(kDetailsPrefix)) {
        const QStringList numbers = details.mid(kDetailsPrefix.size()).split(u':');
        owner.pid = numbers.value(0).toLongLong();
        owner.startTicks = numbers.value(1).toLongLong();
    }
    return owner;
}

QByteArray LockOwner::line() const {
    return (escaped(name) + u',' + escaped(login) + u',' + escaped(host) + u',' + escaped(time) +
            u',' + kDetailsPrefix + QString::number(pid) + u':' + QString::number(startTicks) +
            u';' + u'\n')
        .toUtf8();
}

namespace {

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

QString LockOwner::describe() const {
    QString who = name;
    if (!login.isEmpty())
        who = who.isEmpty() ? login : who + QStringLiteral(" (") + login + QStringLiteral(")");
    if (who.isEmpty())
        who = QStringLiteral("un autre utilisateur");
    if (!host.isEmpty())
        who += QStringLiteral(", sur le poste ") + host;
    if (!time.isEmpty())
        who += QStringLiteral(", depuis le ") + time;
    return who;
}

QString FileLock::lockPath(const QString& file) {
    const QFileInfo info(file);
    return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + u'#';
}

LockOwner FileLock::self() {
    LockOwner me;
    if (const passwd* pw = ::getpwuid(::geteuid())) {
        me.login = QString::fromLocal8Bit(pw->pw_name);
        // The full name is the first field of the comment, as "finger" shows it.
        me.name = QString::fromLocal8Bit(pw->pw_gecos).section(u',', 0, 0).trimmed();
    }
    me.host = QSysInfo::machineHostName();
    me.time = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    me.pid = ::getpid();
    me.startTicks = startTicksOf(me.pid);
    return me;
}

FileLock::Status FileLock::status(const QString& file, LockOwner* owner) {
    const QString path = lockPath(file);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return Status::Free;
    // A lock planted as a pipe or a device is somebody else's and is never read: reading a
    // pipe would wait for a writer forever.
    LockOwner found;
    QFile lock;
    if (ouvreFichierOrdinaire(lock, path, kTailleMaxVerrou))
        found = LockOwner::fromLine(lock.readAll());
    if (owner)
        *owner = found;
    const LockOwner me = self();
    if (found.host != me.host || found.pid <= 0)
        return Status::Taken;
    if (found.pid == me.pid && found.startTicks == me.startTicks)
        return Status::Ours;
    return processAlive(found.pid, found.startTicks) ? Status::Taken : Status::Stale;
}

FileLock::~FileLock() {
    release();
}

bool FileLock::acquire(const QString& file) {
    if (held() && file_ == file)
        return true;
    release();
    const QByteArray path = QFile::encodeName(lockPath(file));
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (errno == EEXIST && status(file) == Status::Ours) {
            file_ = file;
            return true;
        }
        return false;
    }
    const bool written = writeAll(fd, self().line());
    if (::close(fd) != 0 || !written) {
        ::unlink(path.constData());
        return false;
    }
    file_ = file;
    return true;
}

bool FileLock::removeStale(const QString& file) {
    return status(file) == Status::Stale &&
           ::unlink(QFile::encodeName(lockPath(file)).constData()) == 0;
}

void FileLock::release() {
    if (!held())
        return;
    if (status(file_) == Status::Ours)
        ::unlink(QFile::encodeName(lockPath(file_)).constData());
    file_.clear();
}

} // namespace zolta
