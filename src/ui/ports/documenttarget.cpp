/*
 * Turns a printout's jobs into one file: a PDF through FichierPdf, an SVG drawn into an in-memory
 * buffer, or a PNG painted into a QImage. The constructor picks the device for the format; for a
 * PNG it makes a 1×1 picture that only carries the resolution, so that text can be measured before
 * any page exists. beginJob starts painting on the first job, and for a PDF each later job only
 * opens a new page on the same painter. startPage adds PDF pages, and finDocument ends painting
 * and writes the bytes out, or throws when a job failed or none began.
 */
#include "ui/ports/documenttarget.h"

#include "app/version.h"
#include "core/files.h"
#include "core/zoltaerror.h"
#include "ui/ports/fichierpdf.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

namespace zolta {

namespace {

constexpr double kCmPerInch = 2.54;
constexpr double kMarginMm = 6;
constexpr int kPrinterError = 482;
// A PDF is drawn in printer dots; a PNG at twice the screen's resolution, so that the
// plan's picture keeps every pixel and the text stays sharp; an SVG in fine units.
constexpr int kResolutionPdf = 1200;
constexpr int kResolutionPng = 192;
constexpr int kResolutionSvg = 600;

int resolutionDe(DocumentTarget::Format format) {
    switch (format) {
    case DocumentTarget::Format::Pdf:
        return kResolutionPdf;
    case DocumentTarget::Format::Png:
        return kResolutionPng;
    case DocumentTarget::Format::Svg:
        return kResolutionSvg;
    }
    // Reached only for a value outside the enumeration.
    return kResolutionPdf;
}

} // namespace

DocumentTarget::DocumentTarget(const QString& chemin, Format format)
    : PainterTarget(resolutionDe(format)), chemin_(chemin), format_(format) {
    switch (format_) {
    case Format::Pdf:
        pdf_ = std::make_unique<FichierPdf>(chemin_, miseEnPage(), kResolutionPdf,
                                            QFileInfo(chemin_).completeBaseName());
        break;
    case Format::Svg:
        svg_ = std::make_unique<QSvgGenerator>();
        svg_->setResolution(kResolutionSvg);
        svg_->setTitle(QFileInfo(chemin_).completeBaseName());
        svg_->setDescription(kTitreProgramme);
        svg_->setOutputDevice(&svgOctets_);
        break;
    case Format::Png:
        // Measures are taken on a picture of the resolution the page will have.
        image_ = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        // Dots per metre from dots per inch: 192 / 0.0254 ≈ 7559.06, rounded to 7559.
        image_.setDotsPerMeterX(static_cast<int>(std::lround(kResolutionPng / 0.0254)));
        image_.setDotsPerMeterY(image_.dotsPerMeterX());
        break;
    }
}

// After finDocument pdf_ is null, so cancel only drops a PDF that was never committed.
DocumentTarget::~DocumentTarget() {
    killDoc();
    terminePeinture();
    if (pdf_)
        pdf_->cancel();
}

// Fonts are measured on the device the page will be painted on, so laid-out text matches what is
// drawn.
const QPaintDevice& DocumentTarget::appareilMesure() const {
    if (pdf_)
        return pdf_->writer();
    if (svg_)
        return *svg_;
    return image_;
}

QPageLayout DocumentTarget::miseEnPage() const {
    return QPageLayout(QPageSize(QPageSize::A4),
                       orientationTravail() == Orientation::Landscape ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

// Centimetres to device units, rounded up. For example, an A4 width of 21 cm at 192 dpi gives 21 /
// 2.54 × 192 = 1587.4, so 1588 pixels.
QSize DocumentTarget::taillePixels() const {
    return QSize(static_cast<int>(std::ceil(taillePage_.width() / kCmPerInch * resolution())),
                 static_cast<int>(std::ceil(taillePage_.height() / kCmPerInch * resolution())));
}

// For a picture the page is whatever setTaillePage gave, whatever the orientation. For a PDF it is
// A4 inside the 6 mm margins, in millimetres divided by 10: portrait gives 198 × 285 mm, which is
// 19.8 × 28.5 cm.
QSizeF DocumentTarget::printableSize(Orientation orientation) const {
    if (format_ != Format::Pdf)
        return taillePage_;
    QPageLayout page = miseEnPage();
    page.setOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    return page.paintRect(QPageLayout::Millimeter).size() / 10;
}

bool DocumentTarget::pageDemandee(int numero) const {
    // A picture is the first page; a PDF takes every page.
    return format_ == Format::Pdf || (!commence_ && numero == 1);
}

// The layout is set again before every job, so each job's orientation holds on its own pages.
void DocumentTarget::beginJob() {
    bool ok = true;
    switch (format_) {
    case Format::Pdf:
        pdf_->writer().setPageLayout(miseEnPage());
        ok = commence_ ? pdf_->writer().newPage() : commencePeinture(pdf_->writer());
        break;
    case Format::Svg: {
        // The SVG's size and view box equal the page in device units, so coordinates from toDevice
        // map one to one.
        const QSize taille = taillePixels();
        svg_->setSize(taille);
        svg_->setViewBox(QRect(QPoint(0, 0), taille));
        ok = commencePeinture(*svg_);
        break;
    }
    case Format::Png: {
        // The resolution set in the constructor is carried onto the new picture, which a newly
        // built QImage would not have.
        const int dpm = image_.dotsPerMeterX();
        image_ = QImage(taillePixels(), QImage::Format_ARGB32_Premultiplied);
        // A null image means the picture of that size could not be allocated.
        if (image_.isNull())
            throw ZoltaError(err::OutOfMemory,
                             QStringLiteral("L'image du plan est trop grande pour être faite."));
        image_.setDotsPerMeterX(dpm);
        image_.setDotsPerMeterY(dpm);
        // A new QImage's pixels are undefined, so the page is filled white before drawing.
        image_.fill(Qt::white);
        ok = commencePeinture(image_);
        break;
    }
    }
    // Set before the check, so a begin that failed still counts as started: pageDemandee no longer
    // offers page 1 to a picture, and a later PDF job calls newPage.
    commence_ = true;
    if (!ok)
        throw ZoltaError(kPrinterError, QStringLiteral("Le fichier <") + chemin_ +
                                            QStringLiteral("> ne peut pas être écrit."));
}

// Only a PDF has further pages; for SVG and PNG nothing happens here.
void DocumentTarget::startPage() {
    if (pdf_ && !pdf_->writer().newPage())
        throw ZoltaError(kPrinterError, QStringLiteral("La page suivante n'a pas pu commencer."));
}

// Only notes the failure: finDocument then refuses to write, and the destructor drops the PDF.
void DocumentTarget::abortJob() {
    echec_ = true;
}

void DocumentTarget::finDocument() {
    if (echec_ || !commence_)
        throw ZoltaError(kPrinterError, QStringLiteral("Le fichier <") + chemin_ +
                                            QStringLiteral("> n'a pas été écrit."));
    // Painting must end before the output is read, since ending the painter finishes the PDF's
    // last page and the SVG's data.
    terminePeinture();
    if (pdf_) {
        // Moved out first so the destructor does not cancel a committed file. If commit throws,
        // destroying this local owner drops the uncommitted PDF.
        const std::unique_ptr<FichierPdf> pdf = std::move(pdf_);
        pdf->commit();
        return;
    }
    QByteArray octets;
    if (svg_) {
        octets = svgOctets_.data();
    } else {
        // The PNG is encoded in memory first, so the file is written by one call that either
        // succeeds or reports why.
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        if (!image_.save(&tampon, "PNG"))
            throw ZoltaError(kPrinterError,
                             QStringLiteral("L'image du plan n'a pas pu être faite."));
    }
    // Filled by ecritFichierEntier on failure, then wrapped with the file's name.
    ZoltaError cause(0, QString());
    if (!ecritFichierEntier(chemin_, octets, &cause))
        throw erreurEcriture(chemin_, cause, true);
}

} // namespace zolta
