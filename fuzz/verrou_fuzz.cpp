// The lock-file reader on any bytes, as a co-user's program (or a hand) may leave them in a
// shared folder: reading never fails unsafely, and the owner read, written back as this
// program writes its own locks, reads back the same.
#include "core/filelock.h"
#include "core/files.h"
#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zolta;

namespace {

// The file whose lock is planted, in a folder of the run's own.
const QString& fichier() {
    static QTemporaryDir dossier;
    static const QString chemin = dossier.filePath(QStringLiteral("Parc.zlt"));
    return chemin;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile verrou(FileLock::lockPath(fichier()));
        if (!verrou.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            verrou.write(bytes) != bytes.size())
            return 0;
    }
    LockOwner lu;
    FileLock::status(fichier(), &lu);
    if (lu.describe().isEmpty())
        fuzz::fail("un verrou sans description", bytes, QByteArray());
    const QByteArray ligne = lu.line();
    if (ligne.size() <= kTailleMaxVerrou && !(LockOwner::fromLine(ligne) == lu))
        fuzz::fail("un verrou écrit par le programme ne se relit pas tel quel", bytes, ligne);
    return 0;
}
