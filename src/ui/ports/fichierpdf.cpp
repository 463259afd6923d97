/*
 * Opens the target through SafeFile and hangs a QPdfWriter on it. At the end it either commits the
 * file or cancels it, and erreurEcriture builds the French message for a failure.
 */
#include "ui/ports/fichierpdf.h"

#include "app/version.h"

#include <QPdfWriter>

namespace zolta {

// commencee picks the wording: true when writing had begun and may be incomplete, false when the
// file could not be opened. The cause's code and system error are kept.
ZoltaError erreurEcriture(const QString& chemin, const ZoltaError& cause, bool commencee) {
    return ZoltaError(cause.code(),
                      QStringLiteral("Le fichier <") + chemin +
                          (commencee ? QStringLiteral("> n'a pas pu être écrit en entier : ")
                                     : QStringLiteral("> ne peut pas être écrit : ")) +
                          cause.description(),
                      0, cause.systemError());
}

FichierPdf::FichierPdf(const QString& chemin, const QPageLayout& page, int resolution,
                       const QString& titre)
    : chemin_(chemin), fichier_(chemin) {
    if (!fichier_.open(QIODevice::WriteOnly))
        throw erreurEcriture(chemin_, fichier_.erreur(), false);
    writer_ = std::make_unique<QPdfWriter>(&fichier_);
    writer_->setResolution(resolution);
    writer_->setPageLayout(page);
    writer_->setTitle(titre);
    writer_->setCreator(kTitreProgramme);
}

// The writer goes before the file it writes to; a file not committed is dropped.
FichierPdf::~FichierPdf() = default;

void FichierPdf::commit() {
    // The writer goes first, so nothing still writes into the file when it is committed.
    writer_.reset();
    if (!fichier_.commit())
        throw erreurEcriture(chemin_, fichier_.erreur(), true);
}

void FichierPdf::cancel() {
    writer_.reset();
    fichier_.cancel();
}

} // namespace zolta
