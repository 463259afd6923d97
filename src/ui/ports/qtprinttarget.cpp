/*
 * Drives print jobs on a QPrinter in three ways: straight to the printer, into one PDF file per
 * job through FichierPdf, or, in preview mode, as one painting that runs across every job.
 * beginJob opens the painter on the printer or on a fresh PDF writer, startPage turns pages on
 * whichever device is painting, and finishJob or abortJob closes it; in preview mode the painter
 * stays open until finDocument or the destructor ends it. A PDF file is committed only when its
 * job finishes, and only then is its path added to pdfFiles_. An abort or destruction cancels the
 * file instead. A job sent to a printer first records the print system's last job, which goes to
 * cups::verifieTravail once the painting ends.
 */
#include "ui/ports/qtprinttarget.h"

#include "core/files.h"
#include "core/zoltaerror.h"
#include "ui/ports/cupsjobs.h"
#include "ui/ports/fichierpdf.h"
#include "ui/ports/qtui.h"

#include <QDate>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageRanges>
#include <QPdfWriter>
#include <QPrinter>

namespace zolta {

namespace {

// The printable area starts this far from each edge of the sheet: what most printers
// can reach, and room for the 19 cm the reports use across an A4 or a Letter page.
constexpr double kMarginMm = 6;
// The error code carried by every ZoltaError this target throws.
constexpr int kPrinterError = 482;

} // namespace

// The layout measures at the printer's resolution. The margins are set before any job, so
// printableSize and the painter's origin both sit kMarginMm inside each edge.
QtPrintTarget::QtPrintTarget(QPrinter& printer, Mode mode)
    : PainterTarget(printer.resolution()), printer_(printer), mode_(mode) {
    printer_.setFullPage(false);
    printer_.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                            QPageLayout::Millimeter);
}

// Tears down whatever is still open: a half-written PDF file is cancelled, never committed, and a
// preview painting is ended. fin_ runs last, once the target has closed everything.
QtPrintTarget::~QtPrintTarget() {
    killDoc();
    if (pdf_)
        pdf_->cancel();
    if (mode_ == Mode::Apercu)
        terminePeinture();
    if (fin_)
        fin_();
}

// The stem is the job name made fit for a file name, a space, and the day as yyyy-MM-dd;
// sCheminLibre receives the folder, that stem and ".pdf" separately.
QString QtPrintTarget::pdfFileName(const QString& folder, const QString& jobName,
                                   const QDate& day) {
    return sCheminLibre(
        folder, sNomFichierPour(jobName) + u' ' + day.toString(QStringLiteral("yyyy-MM-dd")),
        QStringLiteral(".pdf"));
}

const QPaintDevice& QtPrintTarget::appareilMesure() const {
    return printer_;
}

// A copy of the printer's page layout turned to the current job's orientation; the printer itself
// is left unchanged.
QPageLayout QtPrintTarget::miseEnPage() const {
    QPageLayout layout = printer_.pageLayout();
    layout.setOrientation(orientationTravail() == Orientation::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    return layout;
}

// paintRect is the page less its margins, so millimetres divided by 10 give the centimetres the
// layout uses; for example, an A4 portrait page of 210 mm less 2 × 6 mm is 19.8 cm wide.
QSizeF QtPrintTarget::printableSize(Orientation orientation) const {
    QPageLayout layout = printer_.pageLayout();
    layout.setOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
    return layout.paintRect(QPageLayout::Millimeter).size() / 10;
}

// Every page is wanted unless the dialog chose a page range; an empty range list also means every
// page.
bool QtPrintTarget::pageDemandee(int numero) const {
    if (printer_.printRange() != QPrinter::PageRange)
        return true;
    const QPageRanges pages = printer_.pageRanges();
    return pages.isEmpty() || pages.contains(numero);
}

void QtPrintTarget::beginJob() {
    const QPageLayout page = miseEnPage();
    if (mode_ == Mode::Apercu) {
        // Every job of the printout follows the previous one in the preview.
        printer_.setPageOrientation(page.orientation());
        // The first job of a preview opens the painter; each later job only turns to a new page of
        // the same painting, with the orientation set just before so that page takes it.
        const bool ok = peintureActive() ? printer_.newPage() : commencePeinture(printer_);
        if (!ok)
            throw ZoltaError(kPrinterError,
                             QStringLiteral("L'aperçu de l'impression n'a pas pu être préparé."));
        return;
    }
    printer_.setPageOrientation(page.orientation());
    printer_.setDocName(jobName());
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        // Only the printout's first PDF job asks fichierChoisi_. An empty answer, or any later
        // job, falls back to a name made from the job and the day.
        QString fichier = pdfFiles_.isEmpty() && fichierChoisi_ ? fichierChoisi_() : QString();
        if (fichier.isEmpty()) {
            // Beside the printout's first file, or the file the printer names.
            const QString voisin =
                pdfFiles_.isEmpty() ? printer_.outputFileName() : pdfFiles_.first();
            // Later files go in the folder of the first one; before any file exists, the printer's
            // output file name gives the folder, else defaultPdfPath does.
            const QString dossier =
                QFileInfo(voisin.isEmpty() ? defaultPdfPath() : voisin).absolutePath();
            fichier = pdfFileName(dossier, jobName(), QDate::currentDate());
        }
        // The writer gets the job's page layout and the printer's resolution, matching the device
        // the texts were measured on.
        pdf_ = std::make_unique<FichierPdf>(fichier, page, printer_.resolution(), jobName());
        // On failure the half-made file is cancelled and pdf_ cleared before the throw, so neither
        // startPage nor the destructor acts on it.
        if (!commencePeinture(pdf_->writer())) {
            pdf_->cancel();
            pdf_.reset();
            throw ZoltaError(kPrinterError, QStringLiteral("Le fichier <") + fichier +
                                                QStringLiteral("> ne peut pas être écrit."));
        }
        return;
    }
    // The print system's last job before this one, kept for the check in finishJob.
    travailAvant_ = cups::dernierTravail(printer_.printerName());
    if (!commencePeinture(printer_))
        throw ZoltaError(kPrinterError, QStringLiteral("L'imprimante <") + printer_.printerName() +
                                            QStringLiteral("> refuse le travail d'impression."));
}

void QtPrintTarget::startPage() {
    // Pages go to the device beginJob opened: the PDF writer while pdf_ exists, the printer
    // otherwise.
    const bool ok = pdf_ ? pdf_->writer().newPage() : printer_.newPage();
    if (!ok)
        throw ZoltaError(kPrinterError, QStringLiteral("La page suivante n'a pas pu commencer."));
}

void QtPrintTarget::finishJob() {
    // A preview keeps painting across jobs; finDocument ends it.
    if (mode_ == Mode::Apercu)
        return;
    if (pdf_) {
        // pdf_ is emptied before the painting ends and the file is committed, so the destructor
        // can no longer cancel this file.
        const std::unique_ptr<FichierPdf> pdf = std::move(pdf_);
        terminePeinture();
        pdf->commit();
        pdfFiles_ << pdf->chemin();
        return;
    }
    const bool ok = terminePeinture();
    // Both the painter's end and the printer's state are checked, since either one can report the
    // failure.
    if (!ok || printer_.printerState() == QPrinter::Error)
        throw ZoltaError(kPrinterError,
                         QStringLiteral("L'imprimante <") + printer_.printerName() +
                             QStringLiteral("> n'a pas reçu le travail d'impression « ") +
                             jobName() + QStringLiteral(" »."));
    cups::verifieTravail(printer_.printerName(), jobName(), travailAvant_);
}

void QtPrintTarget::abortJob() {
    if (mode_ == Mode::Apercu)
        return;
    if (pdf_) {
        terminePeinture();
        pdf_->cancel();
        pdf_.reset();
        return;
    }
    // The printer is aborted before the painter ends, so the run is dropped rather than finished.
    printer_.abort();
    terminePeinture();
}

// Ends the single painting a preview spans; outside preview, each job has already ended its own.
void QtPrintTarget::finDocument() {
    if (mode_ == Mode::Apercu)
        terminePeinture();
}

} // namespace zolta
