#pragma once

#include "plans/plan.h"

#include "ui/plans/backgroundpicture.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollBar;

namespace zolta {

class EtatPlans;
class PlanCommands;
class PlanSurface;

// The window of one plan (the inside of its MDI child): the drawing surface MonImage,
// the list ListeM of the plan's icons, the coordinates panel ZoneCoordonnee, the scroll
// bars ScrollPlanH and ScrollPlanV (0 to 10) and the print button PanelCache. It draws
// the plan and hands every gesture to the plans' operations.
class PlanForm : public QWidget {
    Q_OBJECT
public:
    PlanForm(Plan& plan, PlanCommands& commandes, QWidget* parent = nullptr);
    ~PlanForm() override;

    int idPlan() const { return idPlan_; }
    Plan* plan() const;
    PlanSurface* surface() const { return surface_; }
    QComboBox* listeM() const { return listeM_; }
    QLabel* zoneCoordonnee() const { return zoneCoordonnee_; }
    QScrollBar* scrollPlanH() const { return scrollH_; }
    QScrollBar* scrollPlanV() const { return scrollV_; }
    QPushButton* panelCache() const { return panelCache_; }

    // The background picture shown, and its size on the plan (empty when none).
    QSize tailleImage() const { return fond_.valide() ? fond_.tailleTwips : QSize(); }
    const ImageFond& imageFond() const { return fond_; }
    const QString& cheminFond() const { return cheminFond_; }
    // The plan is going: the window shows nothing more of it.
    void detachePlan();
    // Scroll bars enabled unless the window is wider and higher than the surface.
    void majBarresDefilement();
    // Scrolls so that the icon is in view (the scroll bars stay where they are when it
    // already is).
    void montreIcone(int numero);
    // The part of the window that shows the surface, in twips as at 100 % (Ajuster à la
    // fenêtre fits the plan into it).
    QSize tailleVisible() const;
    // The part of the plan the window shows, in twips of the plan.
    QRect partieVisible() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setImageFond(const QString& chemin, const ImageFond& fond);
    void placeControles();
    int largeurCoordonnees() const;
    void placeSurface();
    void chargeFond();
    void majListeM();
    void majDefilement();
    QPoint enTwips(QPoint pixels) const;
    QSize visiblePixels() const;
    bool toucheClavier(QObject* watched, QEvent* event);
    // The arrow keys move the selected icon (with Shift, by one pixel): false for any
    // other key, or when no icon is selected.
    bool flecheClavier(const QKeyEvent& touche);
    void pressionSouris(QMouseEvent* event);
    void mouvementSouris(QMouseEvent* event);
    void relachementSouris(QMouseEvent* event);
    void doubleClic(QMouseEvent* event);
    void molette(QWheelEvent* event);
    void zoomChange();
    void survolSurface(QPoint twips);
    void survolIcone(int numero);
    void setCoordonnees(const QString& texte);
    void setInfoPlan(const QString& texte);

    enum class Prise { Rien, Surface, Icone, Label };

    QPointer<Plan> plan_;
    PlanCommands& commandes_;
    EtatPlans& etat_;
    int idPlan_;
    PlanSurface* surface_;
    QComboBox* listeM_;
    QLabel* zoneCoordonnee_;
    QScrollBar* scrollH_;
    QScrollBar* scrollV_;
    QPushButton* panelCache_;
    class ModeleListeM* modeleListe_;
    QString cheminFond_;
    ImageFond fond_;
    Prise prise_ = Prise::Rien;
    int numeroPris_ = -1;
    // The point of the plan, in twips, to keep under the mouse as the wheel zooms, and
    // where the mouse is in the window; none for the zoom of a menu item.
    std::optional<std::pair<QPoint, QPoint>> pointFixe_;
};

// The MDI child that holds a plan window: its caption is the plan's title, its
// placement and state are the plan's, and the user's closing deletes the plan after the
// question (the program's own closings ask nothing).
class PlanWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    PlanWindow(Plan& plan, PlanCommands& commandes, QWidget* parent = nullptr);

    PlanForm* form() const { return form_; }
    // The plan is gone or the program closes it: no question.
    void fermeSansQuestion();
    void appliquePlacement();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void notePlacement();
    void redimensionne();

    PlanForm* form_;
    PlanCommands& commandes_;
    QPointer<Plan> plan_;
    bool sansQuestion_ = false;
    bool dansFermeture_ = false;
    bool application_ = false;
};

} // namespace zolta
