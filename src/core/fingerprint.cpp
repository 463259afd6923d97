/*
 * Records and compares what a regular file is on disk, so that a later check can tell whether it
 * changed: its size, its modification time in nanoseconds and a Blake2b-160 hash of its bytes.
 * of() takes all three, while changeOf() stats again and reads the hash only when the size matches
 * but the time differs.
 */
#include "core/fingerprint.h"

#include <QCryptographicHash>
#include <QFile>

#include <sys/stat.h>

namespace zolta {

namespace {

constexpr qint64 kChunk = 1 << 20;

struct Identity {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
};

Identity identityOf(const QString& path) {
    struct stat st {};
    // A failed stat, or anything but a regular file, counts as missing.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return {true, static_cast<qint64>(st.st_size),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

QByteArray hashOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Read in 1 MiB chunks so that a large file is hashed without being held whole; a read error
    // gives an empty hash.
    QCryptographicHash hash(QCryptographicHash::Blake2b_160);
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got < 0)
            return {};
        if (got == 0)
            break;
        hash.addData(QByteArrayView(buffer.constData(), got));
    }
    return hash.result();
}

} // namespace

FileFingerprint FileFingerprint::of(const QString& path) {
    const Identity id = identityOf(path);
    FileFingerprint f;
    if (!id.exists)
        return f;
    f.exists = true;
    f.size = id.size;
    f.modifiedNs = id.modifiedNs;
    f.hash = hashOf(path);
    return f;
}

FileFingerprint::Change FileFingerprint::changeOf(const QString& path) const {
    const Identity id = identityOf(path);
    if (!id.exists)
        return exists ? Change::Removed : Change::None;
    if (!exists || id.size != size)
        return Change::Modified;
    if (id.modifiedNs == modifiedNs)
        return Change::None;
    const QByteArray now = hashOf(path);
    // An empty hash, from a file that cannot be read now, counts as Modified even when the stored
    // hash is empty too.
    return !now.isEmpty() && now == hash ? Change::None : Change::Modified;
}

} // namespace zolta
