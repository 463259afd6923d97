#pragma once

#include "core/zoltaerror.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace zolta {

// A file written beside its final name and put in its place only once every byte is
// known to be on the disk; the only way the program replaces a file.
//
// QSaveFile alone is not enough: it buffers small writes, and its commit() can report
// success when the last buffered bytes did not fit (a full disk), leaving an empty or
// cut file in place of a good one. Here every write goes straight to the system and is
// checked, the data is synced before the rename, and any failure drops the new file, so
// that the previous one stays whole. The errno of the call that failed is kept, for a
// report in French ("Disque plein", "Support en lecture seule"...).
class SafeFile final : public QIODevice {
public:
    // A folder that takes no new file while the target may be rewritten (a share where
    // the user may change a document but not add one) leaves a choice: write straight
    // into the target, which a failure midway would leave cut, or not save.
    enum class DirectWrite {
        Never,
        AskUser, // the user's own documents: the question goes through the Ui port
    };

    explicit SafeFile(const QString& path, DirectWrite directWrite = DirectWrite::Never);
    ~SafeFile() override;

    QString path() const { return path_; }
    // Write-only; false with the failure kept.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    // Puts the new file in place. False, nothing replaced, when any step failed.
    bool commit();
    // Drops the new file; the previous one stays.
    void cancel();

    bool failed() const { return failed_; }
    // The errno of the call that failed, 0 when the system gave none.
    int systemError() const { return systemError_; }
    // The failure as the messages report it: a French description and the errno.
    ZoltaError erreur() const;

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(int systemError);
    bool directWriteAgreed() const;

    QString path_;
    DirectWrite directWrite_;
    QSaveFile file_;
    int systemError_ = 0;
    bool failed_ = false;
};

// Writes bytes to path whole or not at all. On failure the previous file is as it was,
// and error (when given) says why.
bool ecritFichierEntier(const QString& path, QByteArrayView bytes, ZoltaError* error = nullptr,
                        SafeFile::DirectWrite directWrite = SafeFile::DirectWrite::Never);

} // namespace zolta
