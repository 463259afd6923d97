#pragma once

#include "core/safefile.h"

#include <QPageLayout>
#include <QString>

#include <memory>

class QPdfWriter;

namespace zolta {

// A PDF document written into a file whole or not at all: the pages go to a file beside the
// final one, which takes its place only once every byte is known to be on the disk. Qt's
// own PDF output says nothing when the disk fills up under it.
class FichierPdf {
public:
    // ZoltaError, naming the file, when it cannot be created.
    FichierPdf(const QString& chemin, const QPageLayout& page, int resolution,
               const QString& titre);
    ~FichierPdf();

    const QString& chemin() const { return chemin_; }
    QPdfWriter& writer() { return *writer_; }
    // Puts the file in place: ZoltaError, naming the file, when it could not be written
    // whole (the previous file of that name then stays as it was).
    void commit();
    // Drops what was written.
    void cancel();

private:
    QString chemin_;
    SafeFile fichier_;
    std::unique_ptr<QPdfWriter> writer_;
};

// The error of a file that could not be written, in French, naming the file.
ZoltaError erreurEcriture(const QString& chemin, const ZoltaError& cause, bool commencee);

} // namespace zolta
