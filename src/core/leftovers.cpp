#include "core/leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolta {

namespace {

// Seconds during which a temporary file may still belong to a save under way.
constexpr time_t kSaveInProgress = 60;

// A regular file of ours (not a link planted under that name), with its identity.
bool ownRegularFile(const QString& path, struct stat& info) {
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == ::geteuid();
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the file when no process holds a lock on it. The lock taken here is held
// while removing, so that a run starting at that moment cannot take the file in between.
bool removeIfUnlocked(const QString& path) {
    struct stat before {};
    if (!ownRegularFile(path, before))
        return false;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && sameFile(before, opened) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

// Qt names the temporary file of an atomic save with six random letters of both cases.
// A name a person would give ("backup", "Backup", "BACKUP") has not the two capitals
// after the first letter and the small letter that almost every random name has.
bool looksRandom(QStringView letters) {
    int innerCapitals = 0;
    bool small = false;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const QChar c = letters[i];
        if (c >= u'a' && c <= u'z')
            small = true;
        else if (c >= u'A' && c <= u'Z')
            innerCapitals += i > 0 ? 1 : 0;
        else
            return false;
    }
    return small && innerCapitals >= 2;
}

} // namespace

void lockTextStore(int fd) {
    // Where the file system has no locks the file is simply never taken for abandoned
    // by a run that cannot lock it either.
    (void)::flock(fd, LOCK_EX | LOCK_NB);
}

int removeAbandonedTextStores(const QString& folder) {
    static const QRegularExpression storeName(QStringLiteral("^~ZOLTA[0-9]{3}\\.tmp$"));
    int removed = 0;
    const QStringList names = QDir(folder).entryList({QStringLiteral("~ZOLTA*.tmp")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (storeName.match(name).hasMatch() && removeIfUnlocked(QDir(folder).filePath(name)))
            ++removed;
    return removed;
}

int removeAbandonedSaveFiles(const QString& target) {
    const QFileInfo info(target);
    const QString base = info.fileName();
    if (base.isEmpty())
        return 0;
    struct stat targetStat {};
    const bool targetExists = ::stat(QFile::encodeName(target).constData(), &targetStat) == 0;
    int removed = 0;
    QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.size() != base.size() + 7 || !name.startsWith(base) || name[base.size()] != u'.' ||
            !looksRandom(QStringView(name).sliced(base.size() + 1)))
            continue;
        const QString path = folder.filePath(name);
        struct stat st {};
        if (!ownRegularFile(path, st))
            continue;
        // Written after the target's last successful save: the save was cut short. An
        // older file was there before that save went through and is somebody's copy; a
        // file written in the last minute may be a save still running in another window.
        if ((targetExists && st.st_mtim.tv_sec < targetStat.st_mtim.tv_sec) ||
            st.st_mtim.tv_sec > ::time(nullptr) - kSaveInProgress)
            continue;
        if (::unlink(QFile::encodeName(path).constData()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace zolta
