/*
 * Holds one QPainter and the resolution of the device it paints on, and turns the printout's
 * centimetre coordinates into device units for lines, boxes, text, windows and plans. Subclasses
 * supply the measuring device and call commencePeinture and terminePeinture around their pages.
 * The draw methods expect painting to have begun. Metrics are cached for the last font asked for,
 * and drawText relies on that cache to set the painter's font.
 */
#include "ui/ports/paintertarget.h"

#include "core/zoltaerror.h"
#include "ui/widgets/polices.h"

#include <QFontMetricsF>
#include <QWidget>

namespace zolta {

namespace {

constexpr double kCmPerInch = 2.54;
constexpr int kPrinterError = 482;

} // namespace

PainterTarget::PainterTarget(double resolution) : resolution_(resolution) {}

PainterTarget::~PainterTarget() {
    if (painter_.isActive())
        painter_.end();
}

// For example, 1 cm at 1200 dpi gives 1 / 2.54 × 1200 ≈ 472.4 device units.
double PainterTarget::toDevice(double cm) const {
    return cm / kCmPerInch * resolution_;
}

// Both corners are converted rather than position and size, so each edge lands where its own
// coordinate maps.
QRectF PainterTarget::toDevice(const QRectF& cm) const {
    return QRectF(QPointF(toDevice(cm.left()), toDevice(cm.top())),
                  QPointF(toDevice(cm.right()), toDevice(cm.bottom())));
}

double PainterTarget::fromDevice(double pixels) const {
    return pixels / resolution_ * kCmPerInch;
}

const QFontMetricsF& PainterTarget::metrics(const Font& font) const {
    const QFont f = policeQt(font);
    // Rebuilt only when the font changes, so a run of measures in one font reuses one
    // QFontMetricsF. The reference returned is replaced by the next call with another font.
    if (!metrics_ || metricsFont_ != f) {
        metricsFont_ = f;
        metrics_ = std::make_unique<QFontMetricsF>(f, const_cast<QPaintDevice*>(&appareilMesure()));
    }
    return *metrics_;
}

double PainterTarget::measure(const QString& text, const Font& font) const {
    return fromDevice(metrics(font).horizontalAdvance(text));
}

double PainterTarget::lineSpacing(const Font& font) const {
    return fromDevice(metrics(font).lineSpacing());
}

bool PainterTarget::commencePeinture(QPaintDevice& appareil) {
    if (!painter_.begin(&appareil))
        return false;
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    return true;
}

// True when nothing was being painted; otherwise whatever ending the painter reports.
bool PainterTarget::terminePeinture() {
    return !painter_.isActive() || painter_.end();
}

QPen PainterTarget::pen(const Trait& trait) const {
    QPen p(Qt::black, toDevice(trait.epaisseur));
    if (trait.pointille) {
        // Dashes of about 2 mm, whatever the pen's width.
        const double unite = std::max(1.0, toDevice(trait.epaisseur));
        const double tiret = toDevice(0.2) / unite;
        p.setDashPattern({tiret, tiret * 0.6});
    }
    return p;
}

void PainterTarget::drawText(QPointF topLeft, const QString& text, const Font& font) {
    const QFontMetricsF& m = metrics(font);
    // metrics() has just stored this font, so the text is drawn in the font its ascent was
    // measured in.
    painter_.setFont(metricsFont_);
    painter_.setPen(Qt::black);
    // The caller gives the top-left corner but Qt draws text on its baseline, hence the added
    // ascent.
    painter_.drawText(QPointF(toDevice(topLeft.x()), toDevice(topLeft.y()) + m.ascent()), text);
}

void PainterTarget::drawLine(QPointF from, QPointF to, const Trait& trait) {
    painter_.setPen(pen(trait));
    painter_.drawLine(QPointF(toDevice(from.x()), toDevice(from.y())),
                      QPointF(toDevice(to.x()), toDevice(to.y())));
}

void PainterTarget::drawBox(const QRectF& rect, const Trait& trait) {
    painter_.setPen(pen(trait));
    // A negative grey means an empty box; otherwise 0 is black and 1 is white.
    if (trait.gris >= 0)
        painter_.setBrush(QColor::fromRgbF(trait.gris, trait.gris, trait.gris));
    else
        painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(toDevice(rect));
    // Reset so that later shapes drawn with this painter are not filled.
    painter_.setBrush(Qt::NoBrush);
}

void PainterTarget::drawWindowImage(QObject* window, const QRectF& frame) {
    auto* widget = qobject_cast<QWidget*>(window);
    if (!widget)
        throw ZoltaError(kPrinterError, QStringLiteral("La fenêtre à imprimer n'existe plus."));
    peintFenetre(painter_, widget, toDevice(frame));
}

void PainterTarget::drawPlan(const Plan& plan, const QRectF& regionTwips, const QRectF& cible) {
    dessinateur_.dessine(painter_, plan, regionTwips, toDevice(cible));
}

void PainterTarget::drawPicto(int type, const QRectF& cible) {
    DessinateurPlan::dessinePicto(painter_, type, toDevice(cible));
}

} // namespace zolta
