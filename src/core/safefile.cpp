#include "core/safefile.h"

#include "core/files.h"
#include "core/leftovers.h"
#include "core/messages.h"

#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolta {

SafeFile::SafeFile(const QString& path, DirectWrite directWrite)
    : path_(path), directWrite_(directWrite) {}

SafeFile::~SafeFile() {
    if (isOpen())
        cancel();
}

bool SafeFile::open(OpenMode mode) {
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly)) {
        fail(EINVAL);
        return false;
    }
    failed_ = false;
    systemError_ = 0;
    const QFileInfo target(path_);
    if (path_.trimmed().isEmpty()) {
        fail(ENOENT);
        return false;
    }
    if (target.isDir()) {
        fail(EISDIR);
        return false;
    }
    // Only a regular file is ever replaced: a device, a pipe or a socket of that name stays
    // what it is (a rename would put a plain file in its place).
    struct stat st {};
    if (::stat(QFile::encodeName(path_).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        fail(kFichierSpecial);
        return false;
    }
    // What an earlier save of this file left when it was cut short goes first.
    removeAbandonedSaveFiles(path_);
    file_.setFileName(path_);
    errno = 0;
    bool opened = file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!opened && errno == EACCES && directWriteAgreed()) {
        file_.setDirectWriteFallback(true);
        errno = 0;
        opened = file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    if (!opened) {
        int code = errno;
        // QSaveFile refuses some names itself, without a system call to blame.
        if (code == 0 && target.exists() && !target.isWritable())
            code = EACCES;
        else if (code == 0 && !QFileInfo(target.absolutePath()).isDir())
            code = ENOENT;
        fail(code);
        return false;
    }
    return QIODevice::open(WriteOnly | Unbuffered);
}

bool SafeFile::directWriteAgreed() const {
    if (directWrite_ != DirectWrite::AskUser)
        return false;
    // The new file could not be created beside it (EACCES): the target itself must take
    // writes, as this process is allowed them (not as access() would say for root).
    if (!QFileInfo(path_).isFile())
        return false;
    const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return MsgQuestion(QStringLiteral("Le dossier du fichier <") + path_ +
                       QStringLiteral("> n'accepte pas de nouveau fichier : il ne peut pas être "
                                      "enregistré sans risque (une nouvelle version est "
                                      "d'ordinaire écrite à côté, puis mise à sa place une fois "
                                      "complète).") +
                       sLF + sLF +
                       QStringLiteral("Oui : écrire directement dans le fichier (un incident "
                                      "pendant l'écriture, un disque plein, pourrait le laisser "
                                      "incomplet).") +
                       sLF + QStringLiteral("Non ou Annuler : ne pas l'enregistrer.")) == IDYES;
}

qint64 SafeFile::readData(char*, qint64) {
    return -1;
}

qint64 SafeFile::writeData(const char* data, qint64 size) {
    if (failed_)
        return -1;
    // Straight to the system: a short write or an error is seen here, with its errno,
    // not lost in a buffer that is flushed later.
    const int fd = file_.handle();
    qint64 written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, static_cast<size_t>(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC);
            return -1;
        }
        written += n;
    }
    return written;
}

bool SafeFile::commit() {
    if (!isOpen())
        return false;
    if (failed_) {
        cancel();
        return false;
    }
    // Some file systems only report a full disk or a lost device when the data reaches
    // it. A file system that cannot sync at all says so with EINVAL: nothing to check.
    errno = 0;
    if (::fsync(file_.handle()) != 0 && errno != EINVAL) {
        fail(errno);
        cancel();
        return false;
    }
    QIODevice::close();
    errno = 0;
    if (!file_.commit()) {
        fail(errno);
        return false;
    }
    return true;
}

void SafeFile::cancel() {
    if (file_.isOpen()) {
        file_.cancelWriting();
        // Drops the new file at once: on a full disk its space is wanted back.
        file_.commit();
    }
    if (isOpen())
        QIODevice::close();
}

void SafeFile::fail(int systemError) {
    if (!failed_ || systemError_ == 0)
        systemError_ = systemError;
    failed_ = true;
    setErrorString(erreur().description());
}

ZoltaError SafeFile::erreur() const {
    return erreurFichier(systemError_);
}

bool ecritFichierEntier(const QString& path, QByteArrayView bytes, ZoltaError* error,
                        SafeFile::DirectWrite directWrite) {
    SafeFile file(path, directWrite);
    const bool ok = file.open(QIODevice::WriteOnly) &&
                    file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
    if (!ok && error)
        *error = file.erreur();
    return ok;
}

} // namespace zolta
