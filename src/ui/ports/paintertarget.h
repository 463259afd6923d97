#pragma once

#include "print/printtarget.h"
#include "ui/printing/plandrawing.h"

#include <QFont>
#include <QPainter>

#include <memory>

class QFontMetricsF;
class QPaintDevice;

namespace zolta {

// The drawing side of the printouts on a Qt paint device (a printer, a PDF writer, an SVG
// generator, a picture): texts in the paper font, lines and rectangles, plans and icon
// pictures as shapes, windows as Qt draws them for a printer. Positions come in
// centimetres from the top-left corner of the printable area, where the painter's origin
// lies. A subclass says which device the job paints on and which device measures texts
// while the job is laid out; both have the same resolution.
class PainterTarget : public PrintTarget {
public:
    ~PainterTarget() override;

    QStringList avertissements() const override { return dessinateur_.refus(); }

protected:
    explicit PainterTarget(double resolution);

    // The device the layout measures texts with.
    virtual const QPaintDevice& appareilMesure() const = 0;
    // Starts painting a job on a device; false when the device refuses.
    bool commencePeinture(QPaintDevice& appareil);
    // Ends the painting; false when the device reports a failure.
    bool terminePeinture();
    bool peintureActive() const { return painter_.isActive(); }
    double resolution() const { return resolution_; }

    void drawText(QPointF topLeft, const QString& text, const Font& font) override;
    void drawLine(QPointF from, QPointF to, const Trait& trait) override;
    void drawBox(const QRectF& rect, const Trait& trait) override;
    void drawWindowImage(QObject* window, const QRectF& frame) override;
    void drawPlan(const Plan& plan, const QRectF& regionTwips, const QRectF& cible) override;
    void drawPicto(int type, const QRectF& cible) override;
    double measure(const QString& text, const Font& font) const override;
    double lineSpacing(const Font& font) const override;

private:
    double toDevice(double cm) const;
    QRectF toDevice(const QRectF& cm) const;
    double fromDevice(double pixels) const;
    const QFontMetricsF& metrics(const Font& font) const;
    QPen pen(const Trait& trait) const;

    double resolution_;
    QPainter painter_;
    DessinateurPlan dessinateur_;
    mutable QFont metricsFont_;
    mutable std::unique_ptr<QFontMetricsF> metrics_;
};

} // namespace zolta
