#pragma once

#include <QByteArray>
#include <QString>

namespace zolta {

// What a file was when the program last read or wrote it, to tell before a save whether
// someone else has written it since: its size and modification time, and a hash of its
// bytes for the case where only the time moved (a copy put back, a "touch").
struct FileFingerprint {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    QByteArray hash;

    static FileFingerprint of(const QString& path);

    enum class Change { None, Modified, Removed };
    // The file at path compared with this fingerprint; the hash is read only when the
    // size and time alone do not settle it.
    Change changeOf(const QString& path) const;
};

} // namespace zolta
