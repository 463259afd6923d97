/*
 * Draws one plan at its zoom: a white ground, the background picture scaled, then each icon's
 * picture and each label's text, with a border on the selected ones. A pixel rectangle is kept for
 * each icon and each label, by number, in vectors and in two spatial grids, so painting and hit
 * tests only visit objects near a zone or a point. Each plan signal about one object recomputes
 * its rectangle, queues a repaint of the old and new areas and places it in the grid again.
 * appliqueZoom rebuilds the pictures and all rectangles for a new zoom and resizes the widget.
 * After detachePlan the caches are empty and only the ground and the picture are drawn.
 */
#include "ui/plans/plansurface.h"

#include "plans/plan.h"
#include "plans/typeicone.h"
#include "ui/widgets/polices.h"
#include "ui/widgets/twips.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace zolta {

namespace {

// One pixel is 15 twips at 100 %.
constexpr int kTwipsZoom = kTwipsPerPixel * 100;

// The pixmap has side cote in logical pixels times the device pixel ratio, so a high-density
// screen gets a sharp picture. It starts transparent, so only the SVG's own shapes cover the plan.
QPixmap pictoType(int type, int cote, qreal ratio) {
    QPixmap pixmap(QSize(cote, cote) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/kinds/kind%1.svg").arg(type));
    QPainter p(&pixmap);
    svg.render(&p, QRectF(0, 0, cote, cote));
    return pixmap;
}

// The border of a selected icon or label, drawn just outside it.
void dessineBordure(QPainter& p, const QRect& r) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // A 1-pixel pen draws a QRect one pixel past its right and bottom edges. For r at (10,10)
    // sized 32, the adjusted rectangle runs from 9 to 42, one pixel outside on every side. This is
    // why the updates use adjusted(-1,-1,1,1).
    p.drawRect(r.adjusted(-1, -1, 0, 0));
}

} // namespace

PlanSurface::PlanSurface(Plan& plan, QWidget* parent)
    : QWidget(parent), plan_(&plan), police_(policeLabel()), mesure_(police_) {
    setObjectName(QStringLiteral("MonImage"));
    // paintEvent fills every exposed pixel (white first), so Qt does not need to clear the area
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking sends moves with no button down, which the form uses for hover.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::ArrowCursor);

    connect(&plan, &Plan::iconeAjoutee, this, &PlanSurface::iconeChangee);
    connect(&plan, &Plan::iconeDeplacee, this, &PlanSurface::iconeChangee);
    connect(&plan, &Plan::iconeModifiee, this, &PlanSurface::iconeChangee);
    connect(&plan, &Plan::iconeSupprimee, this, &PlanSurface::iconeChangee);
    connect(&plan, &Plan::labelAjoute, this, &PlanSurface::labelChange);
    connect(&plan, &Plan::labelModifie, this, &PlanSurface::labelChange);
    connect(&plan, &Plan::labelSupprime, this, &PlanSurface::labelChange);
    connect(&plan, &Plan::selectionChangee, this, &PlanSurface::selectionChangee);
    connect(&plan, &Plan::zoomChange, this, &PlanSurface::appliqueZoom);
    // Builds the pictures, the rectangles and the size for the plan's current zoom.
    appliqueZoom();
}

int PlanSurface::enPixels(int twips) const {
    // The product is formed in 64 bits so that large twips times the zoom do not overflow.
    // Rounding is half away from zero: at 100 %, 22 twips give 1 px, 23 give 2, and -23 give -2.
    const long long t = static_cast<long long>(twips) * zoom_;
    return static_cast<int>((t + (t >= 0 ? kTwipsZoom / 2 : -kTwipsZoom / 2)) / kTwipsZoom);
}

int PlanSurface::enTwips(int pixels) const {
    // Truncates toward zero: at 200 %, 10 px give 75 twips, and at 33 %, 1 px gives 45 twips.
    return static_cast<int>(static_cast<long long>(pixels) * kTwipsZoom / zoom_);
}

QPoint PlanSurface::enTwips(QPoint pixels) const {
    return QPoint(enTwips(pixels.x()), enTwips(pixels.y()));
}

void PlanSurface::appliqueZoom() {
    if (!plan_)
        return;
    zoom_ = plan_->zoom();
    coteIcone_ = enPixels(Plan::LargeurIcone);
    const qreal ratio = devicePixelRatioF();
    // One picture for each icon type, at the new side and the screen's ratio.
    for (int type = 0; type < NbTypesIcone; ++type)
        pictos_[static_cast<std::size_t>(type)] = pictoType(type, coteIcone_, ratio);
    // Every label is measured and drawn again at the new size.
    labelsDessines_.assign(labelsDessines_.size(), LabelDessine{});
    // Each icon and each label is measured again at the new zoom, which also queues its repaint
    // and places it in the grid again.
    for (int n = 0; n < plan_->nbObjetsIcone(); ++n)
        iconeChangee(n);
    for (int n = 0; n < plan_->nbObjetsLabel(); ++n)
        labelChange(n);
    appliqueTaille();
}

QFont PlanSurface::policeLabel() {
    return policeLabelPlan();
}

QString PlanSurface::nomObjetIcone(int type, int numero) {
    if (!bTypeIconeValide(type))
        return QString();
    return QString::fromLatin1(typeIcone(type).image) + QLatin1Char('(') + QString::number(numero) +
           QLatin1Char(')');
}

void PlanSurface::setImage(const QImage& image) {
    image_ = image;
    // The pixmap is converted once here, not on every paint. A null image gives a null pixmap, and
    // paintEvent then draws no picture.
    fond_ = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    update();
}

void PlanSurface::appliqueTaille() {
    if (!plan_)
        return;
    const QSize taille = plan_->tailleSurface();
    // The widget takes the plan's surface at the zoom; the form moves it to scroll.
    resize(enPixels(taille.width()), enPixels(taille.height()));
    update();
}

void PlanSurface::detachePlan() {
    // Disconnected first, then every cache is emptied, so paintEvent and the hit tests find
    // nothing of the plan.
    if (plan_)
        disconnect(plan_, nullptr, this, nullptr);
    plan_ = nullptr;
    rectsIcones_.clear();
    rectsLabels_.clear();
    grilleIcones_.vide();
    grilleLabels_.vide();
    bordureIcones_.clear();
    bordureLabels_.clear();
    labelsDessines_.clear();
}

QRect PlanSurface::rectIcone(int numero) const {
    const Plan::Icone* i = plan_ ? plan_->icone(numero) : nullptr;
    // A missing, deleted or hidden icon gives an empty rectangle, which iconeChangee places in the
    // grid as empty.
    if (!i || !i->existe || !i->visible)
        return QRect();
    return QRect(enPixels(i->left), enPixels(i->top), coteIcone_, coteIcone_);
}

QSize PlanSurface::tailleLabel(const QString& caption) {
    const QFontMetrics mesure(policeLabel());
    int largeur = 0;
    const QStringList lignes = caption.split(QLatin1Char('\n'));
    for (const QString& ligne : lignes)
        largeur = std::max(largeur, mesure.horizontalAdvance(ligne));
    // The width is that of the longest line and the height is the number of lines times the line
    // spacing, both in twips at 100 %. The width is at least one pixel, so an empty caption still
    // gets a box: "ab\ncde" is two lines high.
    return QSize(pixelsToTwips(std::max(1, largeur)),
                 pixelsToTwips(static_cast<int>(lignes.size()) * mesure.lineSpacing()));
}

QRect PlanSurface::calculeRectLabel(int numero) {
    const Plan::Label* l = plan_ ? plan_->label(numero) : nullptr;
    if (!l || !l->visible)
        return QRect();
    // The plan measures it (again only when its caption changes), so that the surface it
    // sizes holds the label as drawn here, at the zoom.
    const QRect r = plan_->rectLabel(numero);
    return QRect(QPoint(enPixels(r.left()), enPixels(r.top())),
                 QSize(enPixels(r.width()), enPixels(r.height())));
}

QRect PlanSurface::rectLabel(int numero) const {
    if (numero >= 0 && numero < static_cast<int>(rectsLabels_.size()))
        return rectsLabels_[static_cast<std::size_t>(numero)];
    return QRect();
}

namespace {

// The last of the rectangles near point that holds it (the one drawn in front).
int dernierEn(const GrilleSpatiale& grille, const std::vector<QRect>& rects, QPoint point) {
    int trouve = -1;
    // The grid gives candidates near the point, and each candidate is then tested exactly against
    // its rectangle.
    for (const int n : grille.dans(QRect(point, QSize(1, 1))))
        if (rects[static_cast<std::size_t>(n)].contains(point))
            trouve = n;
    return trouve;
}

} // namespace

int PlanSurface::labelEn(QPoint point) const {
    return dernierEn(grilleLabels_, rectsLabels_, point);
}

int PlanSurface::iconeEn(QPoint point) const {
    return dernierEn(grilleIcones_, rectsIcones_, point);
}

void PlanSurface::iconeChangee(int numero) {
    if (numero < 0)
        return;
    // The vector grows to hold a new number; the entries added start as empty rectangles.
    if (numero >= static_cast<int>(rectsIcones_.size()))
        rectsIcones_.resize(static_cast<std::size_t>(numero) + 1);
    QRect& rect = rectsIcones_[static_cast<std::size_t>(numero)];
    // The border of a selected icon lies one pixel outside it.
    update(rect.adjusted(-1, -1, 1, 1));
    // The old area was queued above before being overwritten, so a moved or hidden icon leaves no
    // trace; the new area is queued next.
    rect = rectIcone(numero);
    update(rect.adjusted(-1, -1, 1, 1));
    // The grid holds the rectangle with its border margin, so painting a zone that only touches
    // the border still finds the icon.
    grilleIcones_.place(numero, rect.isEmpty() ? QRect() : rect.adjusted(-1, -1, 1, 1));
    // Drawn as it is now: the next change of selection starts from here.
    bordureIcones_.resize(rectsIcones_.size(), false);
    const Plan::Icone* i = plan_ ? plan_->icone(numero) : nullptr;
    bordureIcones_[static_cast<std::size_t>(numero)] = i && i->selectionne;
}

void PlanSurface::labelChange(int numero) {
    if (numero < 0)
        return;
    const auto n = static_cast<std::size_t>(numero);
    if (n >= rectsLabels_.size()) {
        rectsLabels_.resize(n + 1);
        // labelsDessines_ grows with rectsLabels_, so pixmapLabel can index it by the same number.
        labelsDessines_.resize(n + 1);
    }
    update(rectsLabels_[n].adjusted(-1, -1, 1, 1));
    rectsLabels_[n] = calculeRectLabel(numero);
    update(rectsLabels_[n].adjusted(-1, -1, 1, 1));
    grilleLabels_.place(numero, rectsLabels_[n].isEmpty() ? QRect()
                                                          : rectsLabels_[n].adjusted(-1, -1, 1, 1));
    bordureLabels_.resize(rectsLabels_.size(), false);
    const Plan::Label* l = plan_ ? plan_->label(numero) : nullptr;
    // Kept as drawn, so that selectionChangee repaints only the labels whose state differs.
    bordureLabels_[n] = l && l->selectionne;
}

void PlanSurface::selectionChangee() {
    if (!plan_)
        return;
    // Comparing a flag per object costs nothing next to painting the whole plan again.
    const auto suit = [this](std::vector<bool>& bordures, const std::vector<QRect>& rects,
                             auto selectionne) {
        bordures.resize(rects.size(), false);
        for (std::size_t n = 0; n < rects.size(); ++n) {
            const bool maintenant = selectionne(static_cast<int>(n));
            // Only an object whose selection changed, and which is shown, is repainted.
            if (bordures[n] != maintenant && !rects[n].isEmpty())
                update(rects[n].adjusted(-1, -1, 1, 1));
            bordures[n] = maintenant;
        }
    };
    suit(bordureIcones_, rectsIcones_, [this](int n) {
        const Plan::Icone* i = plan_->icone(n);
        return i && i->selectionne;
    });
    suit(bordureLabels_, rectsLabels_, [this](int n) {
        const Plan::Label* l = plan_->label(n);
        return l && l->selectionne;
    });
}

const QPixmap& PlanSurface::pixmapLabel(int numero, const QString& caption) {
    LabelDessine& dessin = labelsDessines_[static_cast<std::size_t>(numero)];
    // A label that only moved keeps its drawn text.
    if (!dessin.pixmap.isNull() && dessin.captionDessinee == caption)
        return dessin.pixmap;
    const qreal ratio = devicePixelRatioF();
    dessin.captionDessinee = caption;
    // The pixmap takes the label's rectangle at the zoom, times the screen's ratio.
    dessin.pixmap = QPixmap(rectsLabels_[static_cast<std::size_t>(numero)].size() * ratio);
    dessin.pixmap.setDevicePixelRatio(ratio);
    dessin.pixmap.fill(Qt::transparent);
    // Laid out as at 100 %, where the plan measured it, then scaled as a whole: a font
    // asked for at another size has metrics of its own, which would not fit the box.
    QPainter p(&dessin.pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Scaled by the zoom as a percent: 150 gives 1.5.
    p.scale(zoom_ / 100.0, zoom_ / 100.0);
    p.setFont(police_);
    p.setPen(Qt::black);
    // The first baseline is at the ascent, and each further line is one line spacing lower, as
    // tailleLabel measured them.
    int y = mesure_.ascent();
    for (const QString& ligne : caption.split(QLatin1Char('\n'))) {
        p.drawText(0, y, ligne);
        y += mesure_.lineSpacing();
    }
    return dessin.pixmap;
}

void PlanSurface::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect zone = event->rect();
    p.fillRect(zone, Qt::white);
    if (!fond_.isNull()) {
        // The part of the picture under the exposed zone, at the zoom.
        const qreal echelle = 100.0 / zoom_;
        const QRectF source = QRectF(zone.x() * echelle, zone.y() * echelle, zone.width() * echelle,
                                     zone.height() * echelle)
                                  .intersected(QRectF(fond_.rect()));
        if (!source.isEmpty()) {
            // Smoothing is used only when the picture is drawn smaller than its own size.
            p.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 100);
            p.drawPixmap(QRectF(source.x() / echelle, source.y() / echelle,
                                source.width() / echelle, source.height() / echelle),
                         fond_, source);
        }
    }
    if (!plan_)
        return;
    // Icons are drawn before labels, so labels appear in front, matching labelEn being tested
    // before iconeEn.
    for (const int n : grilleIcones_.dans(zone)) {
        const QRect& r = rectsIcones_[static_cast<std::size_t>(n)];
        const Plan::Icone* i = plan_->icone(n);
        if (!i || !bTypeIconeValide(i->type))
            continue;
        p.drawPixmap(r.topLeft(), pictos_[static_cast<std::size_t>(i->type)]);
        if (i->selectionne)
            dessineBordure(p, r);
    }
    for (const int n : grilleLabels_.dans(zone)) {
        const QRect& r = rectsLabels_[static_cast<std::size_t>(n)];
        const Plan::Label* l = plan_->label(n);
        if (!l)
            continue;
        p.drawPixmap(r.topLeft(), pixmapLabel(n, l->caption));
        if (l->selectionne)
            dessineBordure(p, r);
    }
}

} // namespace zolta
