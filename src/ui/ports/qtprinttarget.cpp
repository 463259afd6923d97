#include "ui/ports/qtprinttarget.h"

#include "core/zoltaerror.h"
#include "ui/ports/qtui.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QWidget>

namespace zolta {

namespace {

constexpr double kCmPerInch = 2.54;
// The printable area starts this far from each edge of the sheet: what most printers
// can reach, and room for the 19 cm the printouts use across an A4 or a Letter page.
constexpr double kMarginMm = 6;
constexpr int kPrinterError = 482;
constexpr double kPenCm = 0.02;

} // namespace

QtPrintTarget::QtPrintTarget(QPrinter& printer) : printer_(printer) {
    printer_.setFullPage(false);
    printer_.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                            QPageLayout::Millimeter);
}

QtPrintTarget::~QtPrintTarget() {
    killDoc();
}

QString QtPrintTarget::pdfFileName(const QString& folder, const QString& jobName,
                                   const QDate& day) {
    QString base = jobName.trimmed();
    for (QChar& c : base) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    if (base.isEmpty())
        base = QStringLiteral("Zolta");
    base += u' ' + day.toString(QStringLiteral("yyyy-MM-dd"));
    const QDir dir(folder);
    QString name = dir.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dir.filePath(base + QStringLiteral(" (") + QString::number(n) +
                            QStringLiteral(").pdf"));
    return name;
}

double QtPrintTarget::toDevice(double cm) const {
    return cm / kCmPerInch * printer_.resolution();
}

double QtPrintTarget::fromDevice(double pixels) const {
    return pixels / printer_.resolution() * kCmPerInch;
}

QFont QtPrintTarget::qtFont(const Font& font) const {
    QFont f(font.name);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setUnderline(font.underline);
    // Plain letters on paper: no ligature, so that the text of a PDF reads as it was written.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

const QFontMetricsF& QtPrintTarget::metrics(const Font& font) const {
    const QFont f = qtFont(font);
    if (!metrics_ || metricsFont_ != f) {
        metricsFont_ = f;
        metrics_ = std::make_unique<QFontMetricsF>(f, &printer_);
    }
    return *metrics_;
}

double QtPrintTarget::measure(const QString& text, const Font& font) const {
    return fromDevice(metrics(font).horizontalAdvance(text));
}

double QtPrintTarget::lineSpacing(const Font& font) const {
    return fromDevice(metrics(font).lineSpacing());
}

QSizeF QtPrintTarget::printableSize(Orientation orientation) const {
    QPageLayout layout = printer_.pageLayout();
    layout.setOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
    return layout.paintRect(QPageLayout::Millimeter).size() / 10;
}

void QtPrintTarget::beginJob() {
    printer_.setPageOrientation(orientation() == Orientation::Landscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
    printer_.setDocName(jobName());
    pdfFile_.clear();
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        savedOutput_ = printer_.outputFileName();
        const QString folder = savedOutput_.isEmpty() ? QFileInfo(defaultPdfPath()).absolutePath()
                                                      : QFileInfo(savedOutput_).absolutePath();
        pdfFile_ = pdfFileName(folder, jobName(), QDate::currentDate());
        printer_.setOutputFileName(pdfFile_);
    }
    if (painter_.begin(&printer_)) {
        painter_.setPen(QPen(Qt::black, toDevice(kPenCm)));
        painter_.setBrush(Qt::NoBrush);
        return;
    }
    const QString file = pdfFile_;
    restoreOutput();
    if (!file.isEmpty())
        throw ZoltaError(kPrinterError, QStringLiteral("Le fichier <") + file +
                                            QStringLiteral("> ne peut pas être écrit."));
    throw ZoltaError(kPrinterError, QStringLiteral("L'imprimante <") + printer_.printerName() +
                                        QStringLiteral("> refuse le travail d'impression."));
}

void QtPrintTarget::restoreOutput() {
    if (printer_.outputFormat() == QPrinter::PdfFormat && !pdfFile_.isEmpty())
        printer_.setOutputFileName(savedOutput_);
    pdfFile_.clear();
}

void QtPrintTarget::drawText(QPointF topLeft, const QString& text, const Font& font) {
    const QFontMetricsF& m = metrics(font);
    painter_.setFont(metricsFont_);
    painter_.drawText(QPointF(toDevice(topLeft.x()), toDevice(topLeft.y()) + m.ascent()), text);
}

void QtPrintTarget::drawLine(QPointF from, QPointF to) {
    painter_.drawLine(QPointF(toDevice(from.x()), toDevice(from.y())),
                      QPointF(toDevice(to.x()), toDevice(to.y())));
}

void QtPrintTarget::drawBox(const QRectF& rect) {
    painter_.drawRect(QRectF(QPointF(toDevice(rect.left()), toDevice(rect.top())),
                             QPointF(toDevice(rect.right()), toDevice(rect.bottom()))));
}

void QtPrintTarget::drawWindowImage(QObject* window, const QSizeF& page) {
    auto* widget = qobject_cast<QWidget*>(window);
    if (!widget)
        throw ZoltaError(kPrinterError, QStringLiteral("La fenêtre à imprimer n'existe plus."));
    const QImage image = widget->grab().toImage();
    if (image.isNull())
        throw ZoltaError(kPrinterError,
                         QStringLiteral("L'image de la fenêtre n'a pas pu être obtenue."));
    const double width = toDevice(page.width());
    const double height = toDevice(page.height());
    const double scale = std::min(width / image.width(), height / image.height());
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    painter_.drawImage(QRectF(0, 0, image.width() * scale, image.height() * scale), image);
}

void QtPrintTarget::startPage() {
    if (!printer_.newPage())
        throw ZoltaError(kPrinterError, QStringLiteral("La page suivante n'a pas pu commencer."));
}

void QtPrintTarget::finishJob() {
    const QString file = pdfFile_;
    const bool ok = painter_.end();
    restoreOutput();
    if (!ok)
        throw ZoltaError(kPrinterError,
                         QStringLiteral("Le travail d'impression n'a pas pu être terminé."));
    if (file.isEmpty())
        return;
    VerifieFichierPdf(file);
    pdfFiles_ << file;
}

void QtPrintTarget::abortJob() {
    const QString file = pdfFile_;
    printer_.abort();
    if (painter_.isActive())
        painter_.end();
    restoreOutput();
    // Nothing of an abandoned job is kept, not even the start of its file.
    if (!file.isEmpty())
        QFile::remove(file);
}

} // namespace zolta
