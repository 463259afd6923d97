#pragma once

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;
class QWidget;

namespace zolta {

class Plan;

// Draws plans as shapes on any painter (a printer, a PDF or SVG file, a picture): the
// background picture at its own resolution, the icons from their vector pictures and the
// shown labels as text, so that the drawing stays sharp at any scale. It is the renderer
// of the printed plan drawing, of its exports and of the copy of a plan window.
class DessinateurPlan {
public:
    // A region of a plan (twips of its surface) into a rectangle of the painter. The plan's
    // background picture is read from its file once per renderer.
    void dessine(QPainter& p, const Plan& plan, const QRectF& regionTwips, const QRectF& cible);
    // The same with the picture already read (a plan window's).
    static void dessine(QPainter& p, const Plan& plan, const QImage& fond,
                        const QRectF& regionTwips, const QRectF& cible);
    // The picture of an icon kind in a rectangle.
    static void dessinePicto(QPainter& p, int type, const QRectF& cible);
    // Why pictures were left out of the drawing (French, one for each file refused); the
    // plan windows have said it already, a batch printout says it on its error stream.
    const QStringList& refus() const { return refus_; }

private:
    const QImage& fond(const Plan& plan);

    QHash<QString, QImage> fonds_;
    QStringList refus_;
};

// The copy of a window on paper: its controls as Qt draws them for a printer, and the
// visible part of each plan surface it holds drawn again as shapes, so that the plan
// does not come out as the screen's pixels. Scaled to fit the rectangle from its corner.
void peintFenetre(QPainter& p, QWidget* fenetre, const QRectF& cible);

} // namespace zolta
