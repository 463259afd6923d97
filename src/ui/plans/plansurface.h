#pragma once

#include "plans/grillespatiale.h"
#include "plans/plan.h"

#include <QFont>
#include <QFontMetrics>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <vector>

namespace zolta {

// The drawing surface MonImage of a plan window: the background picture, then the
// plan's icons (the families ImageMicro ... ImagePrinter, one picture per kind), then
// the shown labels (LabelImage) in front, each with its border when selected. The
// surface paints them from the plan; it holds no widget per icon or label, so a plan of
// thousands of icons stays light. An icon or label is found by its number through
// rectIcone / rectLabel and the hit tests, in pixels of the surface.
//
// It draws the plan at the plan's zoom: picture, icons and labels alike, so that they keep
// their places one to another; enPixels and enTwips convert between the plan's twips and
// the surface's pixels at that zoom.
class PlanSurface : public QWidget {
    Q_OBJECT
public:
    explicit PlanSurface(Plan& plan, QWidget* parent = nullptr);

    // The picture drawn from the top-left corner, cut at the surface's edges.
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    // Follows the plan's surface size (default or sized to the picture).
    void appliqueTaille();
    void detachePlan();

    // Pixels of the surface; an empty rectangle for an icon or a label not shown.
    QRect rectIcone(int numero) const;
    QRect rectLabel(int numero) const;
    // The icon or shown label under a point, -1 when none; labels are in front.
    int iconeEn(QPoint point) const;
    int labelEn(QPoint point) const;

    // The name by which the program's other windows know an icon: its family and its
    // number, for instance ImageServeur(3).
    static QString nomObjetIcone(int type, int numero);
    static QFont policeLabel();
    // The size of a label's caption in its font, twips: how the plans measure labels.
    static QSize tailleLabel(const QString& caption);

    int zoom() const { return zoom_; }
    int enPixels(int twips) const;
    int enTwips(int pixels) const;
    QPoint enTwips(QPoint pixels) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void appliqueZoom();
    void iconeChangee(int numero);
    void labelChange(int numero);
    void selectionChangee();
    QRect calculeRectLabel(int numero);
    const QPixmap& pixmapLabel(int numero, const QString& caption);

    QPointer<Plan> plan_;
    int zoom_ = 100;
    int coteIcone_ = 32;
    // The labels' font as at 100 %: a label is laid out in it, then drawn at the zoom.
    QFont police_;
    QFontMetrics mesure_;
    QImage image_;
    QPixmap fond_;
    std::array<QPixmap, 10> pictos_;
    // What was last drawn of each icon and label, to repaint only what moved.
    std::vector<QRect> rectsIcones_;
    std::vector<QRect> rectsLabels_;
    // The same with their borders, sorted by place: a paint or a hit test looks only at
    // what lies there.
    GrilleSpatiale grilleIcones_;
    GrilleSpatiale grilleLabels_;
    // Which borders were last drawn: a change of selection repaints only those that change.
    std::vector<bool> bordureIcones_;
    std::vector<bool> bordureLabels_;
    struct LabelDessine {
        QString captionDessinee;
        QPixmap pixmap;
    };
    std::vector<LabelDessine> labelsDessines_;
};

} // namespace zolta
