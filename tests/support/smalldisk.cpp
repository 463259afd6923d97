/*
 * Builds the folder whose writes fail on demand. The constructor tries to mount a tmpfs of the
 * given size over the temporary folder. When the mount worked, fill() fills that file system with
 * a filler file; otherwise it lowers RLIMIT_FSIZE. release() undoes either, and the destructor
 * calls it before unmounting. expectedError and expectedDescription follow whichever form mounted_
 * records.
 */
#include "support/smalldisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace zolta::test {

namespace {

const QString kFiller = QStringLiteral(".remplissage");
constexpr qint64 kPage = 4096;

} // namespace

SmallDisk::SmallDisk(qint64 size) {
    // The variable skips the mount, leaving mounted_ false, so fill() takes the rlimit path.
    if (qEnvironmentVariableIntValue("ZOLTA_TEST_NO_MOUNT") == 1)
        return;
    const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0700";
    // Without privilege the mount fails, and mounted_ stays false.
    mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                       MS_NOSUID | MS_NODEV | MS_NOEXEC, options.constData()) == 0;
}

SmallDisk::~SmallDisk() {
    release();
    // MNT_DETACH unmounts even while files there are still open.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QString SmallDisk::write(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
        return {};
    return file(name);
}

void SmallDisk::fill(qint64 room) {
    if (!mounted_) {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
        // process; the old handler and limit are kept for release().
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &oldLimit_);
        rlimit small = oldLimit_;
        small.rlim_cur = static_cast<rlim_t>(room);
        setrlimit(RLIMIT_FSIZE, &small);
        limited_ = true;
        return;
    }
    const QByteArray filler = QFile::encodeName(file(kFiller));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray block(64 * kPage, 'x');
    qint64 size = 0;
    // Blocks of 256 KiB are written until write returns 0 or fails with anything other than EINTR,
    // that is until the file system is full.
    for (;;) {
        const ssize_t n = ::write(fd, block.constData(), static_cast<size_t>(block.size()));
        if (n > 0) {
            size += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    // Whole pages given back: tmpfs counts its room in pages.
    const qint64 back = (room + kPage - 1) / kPage * kPage;
    // room is rounded up to whole pages, so room 5000 frees 8192 bytes from the filler; room 0
    // frees nothing, and the size never drops below 0.
    if (back > 0) {
        [[maybe_unused]] const int truncated = ::ftruncate(fd, std::max<qint64>(0, size - back));
    }
    ::close(fd);
}

void SmallDisk::release() {
    if (limited_) {
        setrlimit(RLIMIT_FSIZE, &oldLimit_);
        std::signal(SIGXFSZ, oldHandler_);
        limited_ = false;
    }
    // The filler is removed in both forms; in the rlimit form there is none to remove.
    QFile::remove(file(kFiller));
}

int SmallDisk::expectedError() const {
    return mounted_ ? ENOSPC : EFBIG;
}

QString SmallDisk::expectedDescription() const {
    return mounted_ ? QStringLiteral("Disque plein") : QStringLiteral("Fichier trop volumineux");
}

QStringList SmallDisk::files() const {
    QStringList names = QDir(path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The filler's dot name is listed only because of QDir::Hidden, and it is taken out here.
    names.removeAll(kFiller);
    return names;
}

} // namespace zolta::test
