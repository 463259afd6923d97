#pragma once

#include "ui/ports/paintertarget.h"

#include <QPageLayout>
#include <QStringList>

#include <functional>
#include <memory>

class QDate;
class QPrinter;

namespace zolta {

class FichierPdf;

// The printouts on a QPrinter: the printer the print dialog set up, or, on a machine
// without printer, PDF files. Each job printed into PDF gets a file of its own: the first
// one the file the print dialog chose for the printout, the others named after their job
// and the day beside it (the user's documents folder when nothing was chosen); such a name
// never replaces an existing file, and a file is written whole or not at all. A job sent to
// a printer is followed in the print system, which tells when the queue refused it.
//
// In preview mode every job of the printout goes, page after page, to the printer the
// print preview gives; nothing is printed.
class QtPrintTarget final : public PainterTarget {
public:
    enum class Mode { Travaux, Apercu };

    explicit QtPrintTarget(QPrinter& printer, Mode mode = Mode::Travaux);
    ~QtPrintTarget() override;

    // Where the first PDF file goes: asked when the first job starts (empty: named after
    // the job).
    void setFichierChoisi(std::function<QString()> fichier) { fichierChoisi_ = std::move(fichier); }
    // Called once the printout is over (the target goes).
    void setFin(std::function<void()> fin) { fin_ = std::move(fin); }

    // The PDF files the finished jobs wrote, in order.
    const QStringList& pdfFiles() const { return pdfFiles_; }
    QStringList writtenFiles() const override { return pdfFiles_; }
    void finDocument() override;

    // A file name for a job: its characters that a file name cannot hold become "_".
    static QString pdfFileName(const QString& folder, const QString& jobName, const QDate& day);

protected:
    const QPaintDevice& appareilMesure() const override;
    void beginJob() override;
    void startPage() override;
    void finishJob() override;
    void abortJob() override;
    QSizeF printableSize(Orientation orientation) const override;
    bool pageDemandee(int numero) const override;

private:
    QPageLayout miseEnPage() const;

    QPrinter& printer_;
    Mode mode_;
    std::unique_ptr<FichierPdf> pdf_;
    QStringList pdfFiles_;
    std::function<QString()> fichierChoisi_;
    std::function<void()> fin_;
    int travailAvant_ = 0;
};

} // namespace zolta
