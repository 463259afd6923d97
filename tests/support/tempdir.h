#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zolta::test {

// A private folder for one test, removed afterwards, with small file helpers.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const;
    static QByteArray read(const QString& path);
    // The fixture file of tests/data.
    static QString fixture(const QString& name);

private:
    QTemporaryDir dir_;
};

} // namespace zolta::test
