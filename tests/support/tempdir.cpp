/*
 * Provides file helpers for the per-test temporary folder. write returns the path even when the
 * file could not be opened, read gives an empty array for an unreadable file, and fixture joins
 * the name to the TEST_DATA_DIR definition.
 */
#include "support/tempdir.h"

#include <QFile>

namespace zolta::test {

TempDir::TempDir() = default;

QString TempDir::write(const QString& name, const QByteArray& bytes) const {
    const QString path = file(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QByteArray TempDir::read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString TempDir::fixture(const QString& name) {
    return QStringLiteral(TEST_DATA_DIR "/") + name;
}

} // namespace zolta::test
