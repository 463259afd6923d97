#include "ui/printing/plandrawing.h"

#include "plans/plan.h"
#include "plans/typeicone.h"
#include "print/dessinplan.h"
#include "ui/plans/backgroundpicture.h"
#include "ui/plans/planform.h"
#include "ui/plans/plansurface.h"
#include "ui/widgets/polices.h"
#include "ui/widgets/twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>
#include <QSvgRenderer>
#include <QWidget>

#include <array>
#include <cmath>
#include <memory>

namespace zolta {

namespace {

// The vector pictures of the kinds, read once.
QSvgRenderer& picto(int type) {
    static std::array<std::unique_ptr<QSvgRenderer>, NbTypesIcone> pictos;
    auto& svg = pictos.at(static_cast<std::size_t>(type));
    if (!svg)
        svg = std::make_unique<QSvgRenderer>(QStringLiteral(":/kinds/kind%1.svg").arg(type));
    return *svg;
}

// The labels' font in twips, the unit the plan is drawn in: a point is 20 twips.
QFont policeLabelTwips() {
    QFont f = policeLabelPlan();
    f.setPixelSize(static_cast<int>(std::lround(TaillePoliceLabel * 20)));
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

} // namespace

const QImage& DessinateurPlan::fond(const Plan& plan) {
    const QString chemin = plan.sFondPlan().trimmed();
    auto it = fonds_.find(chemin);
    if (it != fonds_.end())
        return it.value();
    const ImageFond lue = chemin.isEmpty() ? ImageFond{} : ChargeImageFond(chemin);
    if (!lue.refus.isEmpty())
        refus_ << lue.refus;
    return fonds_.insert(chemin, lue.image).value();
}

void DessinateurPlan::dessine(QPainter& p, const Plan& plan, const QRectF& regionTwips,
                              const QRectF& cible) {
    dessine(p, plan, fond(plan), regionTwips, cible);
}

void DessinateurPlan::dessinePicto(QPainter& p, int type, const QRectF& cible) {
    if (bTypeIconeValide(type))
        picto(type).render(&p, cible);
}

void DessinateurPlan::dessine(QPainter& p, const Plan& plan, const QImage& fond,
                              const QRectF& regionTwips, const QRectF& cible) {
    if (regionTwips.isEmpty() || cible.isEmpty())
        return;
    p.save();
    p.setClipRect(cible, Qt::IntersectClip);
    p.translate(cible.topLeft());
    p.scale(cible.width() / regionTwips.width(), cible.height() / regionTwips.height());
    p.translate(-regionTwips.topLeft());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);

    // The picture starts at the surface's corner and is cut at its edges, as on the screen.
    if (!fond.isNull()) {
        const QSize surface = plan.tailleSurface();
        p.save();
        p.setClipRect(QRectF(0, 0, surface.width(), surface.height()), Qt::IntersectClip);
        p.drawImage(QRectF(0, 0, fond.width() * double(kTwipsPerPixel),
                           fond.height() * double(kTwipsPerPixel)),
                    fond);
        p.restore();
    }
    for (int n = 0; n < plan.nbObjetsIcone(); ++n) {
        const Plan::Icone* i = plan.icone(n);
        if (!i || !i->existe || !i->visible)
            continue;
        const QRectF rect(i->left, i->top, Plan::LargeurIcone, Plan::HauteurIcone);
        if (rect.intersects(regionTwips))
            dessinePicto(p, i->type, rect);
    }
    const QFont police = policeLabelTwips();
    const QFontMetricsF mesure(police);
    p.setFont(police);
    p.setPen(Qt::black);
    for (int n = 0; n < plan.nbObjetsLabel(); ++n) {
        const Plan::Label* l = plan.label(n);
        if (!l || !l->visible)
            continue;
        double y = l->top + mesure.ascent();
        for (const QString& ligne : l->caption.split(QLatin1Char('\n'))) {
            p.drawText(QPointF(l->left, y), ligne);
            y += mesure.lineSpacing();
        }
    }
    p.restore();
}

void peintFenetre(QPainter& p, QWidget* fenetre, const QRectF& cible) {
    const QSize taille = fenetre->size();
    if (taille.isEmpty())
        return;
    const double k = std::min(cible.width() / taille.width(), cible.height() / taille.height());
    QList<PlanForm*> formes = fenetre->findChildren<PlanForm*>();
    if (auto* forme = qobject_cast<PlanForm*>(fenetre))
        formes.prepend(forme);

    // What each plan surface shows: its part inside its window, less the bars over it.
    QRegion plans;
    struct Vue {
        PlanForm* forme;
        QRect visible;
        QRegion region;
    };
    std::vector<Vue> vues;
    for (PlanForm* forme : formes) {
        PlanSurface* surface = forme->surface();
        if (!forme->plan() || !surface || !surface->isVisible())
            continue;
        QRegion region = QRect(surface->mapTo(fenetre, QPoint(0, 0)), surface->size()) &
                         QRect(forme->mapTo(fenetre, QPoint(0, 0)), forme->size());
        for (QWidget* voisin : forme->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (voisin != surface && voisin->isVisible())
                region -= QRect(voisin->mapTo(fenetre, QPoint(0, 0)), voisin->size());
        }
        vues.push_back({forme, region.boundingRect(), region});
        plans += region;
    }

    p.save();
    p.translate(cible.topLeft());
    p.scale(k, k);
    fenetre->render(&p, QPoint(), QRegion(fenetre->rect()) - plans,
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
    for (const Vue& vue : vues) {
        const Plan& plan = *vue.forme->plan();
        PlanSurface* surface = vue.forme->surface();
        const QPoint origine = surface->mapTo(fenetre, QPoint(0, 0));
        // A surface the window shows larger or smaller than the plan's pixels.
        const double zoom =
            double(surface->width()) / std::max(1, twipsToPixels(plan.tailleSurface().width()));
        const double twips = kTwipsPerPixel / zoom;
        const QRectF region((vue.visible.left() - origine.x()) * twips,
                            (vue.visible.top() - origine.y()) * twips, vue.visible.width() * twips,
                            vue.visible.height() * twips);
        p.save();
        p.setClipRegion(vue.region, Qt::IntersectClip);
        p.fillRect(vue.visible, Qt::white);
        DessinateurPlan::dessine(p, plan, surface->image(), region, vue.visible);
        p.restore();
    }
    p.restore();
}

} // namespace zolta
