/*
 * Builds the window of one plan: a PlanSurface that draws it, a combo box over the plan's ListeM,
 * a coordinates label, two scroll bars and a print button, laid out in twips by PlaceControlesPlan
 * and then turned into pixels. The form filters the events of its children and of itself. Mouse
 * gestures on the surface remember what was grabbed in prise_ and numeroPris_ from press to
 * release, and hand every move to the plan service. The plan's signals come back the other way:
 * scrolling, zoom, picture and list changes each refresh the matching widget, with signal blockers
 * so that a refresh does not write back into the plan. PlanWindow wraps the form in an MDI child
 * and keeps the plan's title, window state and placement in step in both directions. It also
 * routes the user's closing through the service, which may refuse it.
 */
#include "ui/plans/planform.h"

#include "app/application.h"
#include "app/planservice.h"
#include "core/messages.h"
#include "plans/etatplans.h"
#include "plans/planlayout.h"
#include "plans/typeicone.h"
#include "ui/plans/plancommands.h"
#include "ui/plans/plansurface.h"
#include "ui/widgets/twips.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace zolta {

// ListeM shows the plan's list as it is: the plan keeps it sorted.
class ModeleListeM : public QAbstractListModel {
public:
    // The plan is held in a QPointer, so a plan destroyed elsewhere reads as no plan and the list
    // shows zero rows instead of reading a dead object.
    ModeleListeM(Plan& plan, QObject* parent) : QAbstractListModel(parent), plan_(&plan) {}

    int rowCount(const QModelIndex& parent) const override {
        // A flat list: a valid parent would be a child level, which has no rows.
        return parent.isValid() || !plan_ ? 0 : static_cast<int>(plan_->ListeM().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Any other role, or a row out of range, gives an empty QVariant, which the combo box
        // shows as nothing.
        if (!plan_ || (role != Qt::DisplayRole && role != Qt::EditRole) || index.row() < 0 ||
            index.row() >= rowCount(QModelIndex()))
            return {};
        return plan_->ListeM()[static_cast<std::size_t>(index.row())].texte;
    }
    // The model keeps no copy of the entries, so an empty reset is enough to make the combo box
    // read the plan's list again.
    void recharge() {
        beginResetModel();
        endResetModel();
    }
    void detache() {
        // The pointer is cleared between the two halves of the reset, so views already see zero
        // rows once the reset ends.
        beginResetModel();
        plan_ = nullptr;
        endResetModel();
    }

private:
    QPointer<Plan> plan_;
};

namespace {

constexpr int Epaisseur = CotePanelCache; // the bottom bar and the scroll bars, twips

// Each of the four values is converted on its own, so width and height are rounded separately from
// the corner.
QRect enPixels(const QRect& twips) {
    return QRect(twipsToPixels(twips.left()), twipsToPixels(twips.top()),
                 twipsToPixels(twips.width()), twipsToPixels(twips.height()));
}

} // namespace

PlanForm::PlanForm(Plan& plan, PlanCommands& commandes, QWidget* parent)
    : QWidget(parent), plan_(&plan), commandes_(commandes), etat_(commandes.etat()),
      idPlan_(plan.idPlan()) {
    MsgAttente();
    setObjectName(QStringLiteral("PlanForm"));
    setProperty("idPlan", idPlan_);
    // The grey fill shows wherever the surface does not cover the form, for example when the
    // zoomed plan is smaller than the window.
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(fond);
    setAutoFillBackground(true);

    surface_ = new PlanSurface(plan, this);
    surface_->setFocusPolicy(Qt::StrongFocus);
    // Focus given to the form goes on to the surface, so the keys reach the surface, where
    // toucheClavier reads the arrows and Delete.
    setFocusProxy(surface_);

    listeM_ = new QComboBox(this);
    listeM_->setObjectName(QStringLiteral("ListeM"));
    listeM_->setEditable(false);
    QPalette orange = listeM_->palette();
    orange.setColor(QPalette::Base, QColor(0xFF, 0xE0, 0xC0));
    orange.setColor(QPalette::Button, QColor(0xFF, 0xE0, 0xC0));
    listeM_->setPalette(orange);
    QFont petite(QStringLiteral("Small Fonts"));
    petite.setStyleHint(QFont::SansSerif);
    petite.setPointSizeF(6.75);
    listeM_->setFont(petite);
    modeleListe_ = new ModeleListeM(plan, listeM_);
    listeM_->setModel(modeleListe_);
    // No entry is chosen at first; majListeM later sets the index the plan holds.
    listeM_->setCurrentIndex(-1);
    // activated is emitted only for the user's choice. The state handles the choice, then
    // majListeM reads the list and the index of the plan again.
    connect(listeM_, &QComboBox::activated, this, [this](int index) {
        etat_.ChoisitEntreeListeM(index);
        majListeM();
    });

    zoneCoordonnee_ = new QLabel(QStringLiteral("0,0"), this);
    zoneCoordonnee_->setObjectName(QStringLiteral("ZoneCoordonnee"));
    zoneCoordonnee_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A panel of the usual colour on the grey window.
    QPalette panneau = zoneCoordonnee_->palette();
    panneau.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    zoneCoordonnee_->setPalette(panneau);
    zoneCoordonnee_->setAutoFillBackground(true);
    zoneCoordonnee_->setTextFormat(Qt::PlainText);
    // Hover turned on, and the filter installed, so that Enter on the panel reaches eventFilter,
    // which clears the panels and shows the help text.
    zoneCoordonnee_->setAttribute(Qt::WA_Hover);
    zoneCoordonnee_->installEventFilter(this);

    scrollH_ = new QScrollBar(Qt::Horizontal, this);
    scrollH_->setObjectName(QStringLiteral("ScrollPlanH"));
    scrollV_ = new QScrollBar(Qt::Vertical, this);
    scrollV_->setObjectName(QStringLiteral("ScrollPlanV"));
    for (QScrollBar* barre : {scrollH_, scrollV_}) {
        // A bar value is a step from 0 to DefilementMax, not a pixel offset; placeSurface turns
        // the step into pixels with iDecalageDefilement. A page step of 1 makes a click in the
        // trough move by one step.
        barre->setRange(0, Plan::DefilementMax);
        barre->setPageStep(1);
        barre->setFocusPolicy(Qt::StrongFocus);
        barre->installEventFilter(this);
        // Every change and every movement of the thumb scrolls the surface.
        connect(barre, &QScrollBar::valueChanged, this, [this] {
            // Both bars are written together because setDefilement takes the pair. The coordinates
            // are cleared because the point under the mouse is no longer the one shown.
            if (plan_)
                plan_->setDefilement(scrollH_->value(), scrollV_->value());
            setCoordonnees(QString());
        });
    }

    panelCache_ = new QPushButton(QStringLiteral("P"), this);
    panelCache_->setObjectName(QStringLiteral("PanelCache"));
    panelCache_->setFocusPolicy(Qt::StrongFocus);
    panelCache_->installEventFilter(this);
    // The print button hands this form to ImprimeCopiePlan.
    connect(panelCache_, &QPushButton::clicked, this,
            [this] { commandes_.ImprimeCopiePlan(*this); });

    surface_->installEventFilter(this);
    // The form filters its own events too, so a key pressed while the form itself has focus also
    // passes through toucheClavier.
    installEventFilter(this);

    connect(&plan, &Plan::fondChange, this, &PlanForm::chargeFond);
    connect(&plan, &Plan::surfaceChange, this, [this] {
        // The surface widget is resized first, so that the layout and the state of the bars both
        // use the new size.
        surface_->appliqueTaille();
        placeControles();
        majBarresDefilement();
    });
    connect(&plan, &Plan::defilementChange, this, &PlanForm::majDefilement);
    connect(&plan, &Plan::zoomChange, this, &PlanForm::zoomChange);
    connect(&plan, &Plan::listeMChangee, this, &PlanForm::majListeM);
    // The controls are placed before the picture is loaded; chargeFond may return early and leave
    // the layout untouched.
    placeControles();
    // A plan that comes back (Annuler of its deletion) has its picture already.
    chargeFond();
}

PlanForm::~PlanForm() = default;

Plan* PlanForm::plan() const {
    return plan_;
}

void PlanForm::detachePlan() {
    // Disconnecting first keeps late signals of the plan from reaching the form. The surface and
    // the list model then drop their own references. After this, every method that checks plan_
    // does nothing.
    if (plan_)
        disconnect(plan_, nullptr, this, nullptr);
    plan_ = nullptr;
    surface_->detachePlan();
    modeleListe_->detache();
}

// ---- What the plan shows ---------------------------------------------------------------

void PlanForm::setImageFond(const QString& chemin, const ImageFond& fond) {
    // The path is stored even when the picture could not be read, so chargeFond does not try the
    // same path again until the plan's path changes.
    cheminFond_ = chemin;
    fond_ = fond;
    surface_->setImage(fond.image);
}

void PlanForm::chargeFond() {
    if (!plan_)
        return;
    const QString chemin = plan_->sFondPlan();
    // With the path already shown there is nothing to load. At construction cheminFond_ is empty,
    // so a plan without a picture returns here and its image size is left as it was.
    if (chemin == cheminFond_)
        return;
    // A picture that cannot be read leaves the plan without one; the path stays.
    setImageFond(chemin, chemin.isEmpty() ? ImageFond{} : commandes_.imageFond(*plan_, chemin));
    // The plan gets the picture's size in twips, or an empty size when the picture is not valid
    // (see tailleImage).
    plan_->setTailleImage(tailleImage());
}

void PlanForm::majListeM() {
    if (!plan_)
        return;
    modeleListe_->recharge();
    // Blocked so that the index taken from the plan is not emitted as a change of the combo box.
    const QSignalBlocker bloque(listeM_);
    listeM_->setCurrentIndex(plan_->indexListeM());
}

void PlanForm::majDefilement() {
    if (!plan_)
        return;
    {
        // Blocked so that setting the bars from the plan does not run their valueChanged handler,
        // which would write the same values back to the plan and clear the coordinates.
        const QSignalBlocker bloqueH(scrollH_);
        const QSignalBlocker bloqueV(scrollV_);
        scrollH_->setValue(plan_->defilementH());
        scrollV_->setValue(plan_->defilementV());
    }
    // The surface is moved even when the values did not change, since defilementH and defilementV
    // are read again in placeSurface.
    placeSurface();
}

// ---- Layout ----------------------------------------------------------------------------

void PlanForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Layout first, then the bars, whose enabled state depends on the new window size.
    placeControles();
    majBarresDefilement();
}

int PlanForm::largeurCoordonnees() const {
    if (!plan_)
        return 0;
    // The farthest point of the surface gives the longest text the panel shows.
    const QSize surface = plan_->tailleSurface();
    const QString plusLong = AfficheCoordonnees(surface.width(), surface.height());
    // cadre is what the frame and margins take beyond the text: the label's width minus its
    // contents width, plus the margin on both sides. One more pixel follows; a 60 px text in a 4
    // px frame gives 65 px, then converted to twips.
    const int cadre = zoneCoordonnee_->width() - zoneCoordonnee_->contentsRect().width() +
                      2 * zoneCoordonnee_->margin();
    return pixelsToTwips(zoneCoordonnee_->fontMetrics().horizontalAdvance(plusLong) + cadre + 1);
}

void PlanForm::placeControles() {
    // The layout is worked out in twips from the window size, the thickness of the bars and the
    // width the coordinates need. With no plan that width is 0.
    const PlacementControlesPlan p = PlaceControlesPlan(
        QSize(pixelsToTwips(width()), pixelsToTwips(height())), Epaisseur, largeurCoordonnees());
    listeM_->setGeometry(enPixels(p.ListeM));
    zoneCoordonnee_->setGeometry(enPixels(p.ZoneCoordonnee));
    panelCache_->setGeometry(enPixels(p.PanelCache));
    scrollH_->setGeometry(enPixels(p.ScrollPlanH));
    scrollV_->setGeometry(enPixels(p.ScrollPlanV));
    for (QWidget* w :
         std::initializer_list<QWidget*>{listeM_, zoneCoordonnee_, panelCache_, scrollH_, scrollV_})
        w->raise();
    placeSurface();
}

void PlanForm::placeSurface() {
    if (!plan_)
        return;
    // The surface moves by whole pixels of the zoomed plan, between the scroll bars.
    const QSize visible = visiblePixels();
    const QSize surface = surface_->size();
    // iDecalageDefilement turns a bar step into a pixel offset from the surface size and the
    // visible size. The surface is moved by the negative offset, so scrolling right moves it left.
    const int x = iDecalageDefilement(plan_->defilementH(), surface.width(), visible.width());
    const int y = iDecalageDefilement(plan_->defilementV(), surface.height(), visible.height());
    surface_->move(-x, -y);
}

QSize PlanForm::visiblePixels() const {
    const int epaisseur = twipsToPixels(Epaisseur);
    // The bottom bar and the right bar each take Epaisseur. The size is clamped at 0 for a window
    // smaller than them.
    return QSize(std::max(0, width() - epaisseur), std::max(0, height() - epaisseur));
}

QSize PlanForm::tailleVisible() const {
    const QSize visible = visiblePixels();
    return QSize(pixelsToTwips(visible.width()), pixelsToTwips(visible.height()));
}

QRect PlanForm::partieVisible() const {
    if (!plan_)
        return QRect();
    const QSize visible = visiblePixels();
    // The surface's negative position is the offset of the view in pixels; enTwips turns the
    // offset and the size into twips of the plan at the zoom. At 200 %, a position of (-300,-150)
    // starts the view at (2250,1125). The result is cut to the plan's surface, so a view wider
    // than the plan stops at its edge.
    const QRect vue(surface_->enTwips(-surface_->pos()),
                    QSize(surface_->enTwips(visible.width()), surface_->enTwips(visible.height())));
    return vue.intersected(QRect(QPoint(0, 0), plan_->tailleSurface()));
}

void PlanForm::montreIcone(int numero) {
    const Plan::Icone* i = plan_ ? plan_->icone(numero) : nullptr;
    if (!i)
        return;
    // Measured in pixels of the zoomed surface, the unit the surface moves by.
    const QSize visible = visiblePixels();
    const QSize surface = surface_->size();
    // iDefilementPourVoir gets the current step, the icon's position and side, and the surface and
    // visible sizes, all in pixels at the zoom, and gives the step to use on each axis.
    plan_->setDefilement(iDefilementPourVoir(plan_->defilementH(), surface_->enPixels(i->left),
                                             surface_->enPixels(Plan::LargeurIcone),
                                             surface.width(), visible.width()),
                         iDefilementPourVoir(plan_->defilementV(), surface_->enPixels(i->top),
                                             surface_->enPixels(Plan::HauteurIcone),
                                             surface.height(), visible.height()));
    // Focus goes back to the surface, so the next arrow key still reaches flecheClavier.
    surface_->setFocus();
}

void PlanForm::majBarresDefilement() {
    if (!plan_)
        return;
    // Both sizes are in twips: the window as it is, the plan's surface as zoomed. Both bars take
    // the same state.
    const bool actives =
        bBarresDefilementActives(QSize(pixelsToTwips(width()), pixelsToTwips(height())),
                                 tailleZoomee(plan_->tailleSurface(), plan_->zoom()));
    scrollH_->setEnabled(actives);
    scrollV_->setEnabled(actives);
}

void PlanForm::zoomChange() {
    if (!plan_)
        return;
    // The surface has taken its new size: a zoom of the wheel then brings the point it
    // was over back under the mouse, as near as the ten steps of the scroll bars allow.
    if (pointFixe_) {
        // std::exchange takes the pending point and clears it, so only the first zoom change after
        // a wheel event uses it.
        const auto [twips, souris] = *std::exchange(pointFixe_, std::nullopt);
        const QSize visible = visiblePixels();
        const QSize surface = surface_->size();
        // iValeurDefilementVers takes the point's pixel position on the resized surface and the
        // mouse position in the form, and gives the step that brings the two together on each
        // axis.
        plan_->setDefilement(iValeurDefilementVers(surface_->enPixels(twips.x()), souris.x(),
                                                   surface.width(), visible.width()),
                             iValeurDefilementVers(surface_->enPixels(twips.y()), souris.y(),
                                                   surface.height(), visible.height()));
    }
    placeSurface();
    majBarresDefilement();
    // The coordinates shown belonged to the old zoom.
    setCoordonnees(QString());
}

// ---- Panels ----------------------------------------------------------------------------

void PlanForm::setCoordonnees(const QString& texte) {
    zoneCoordonnee_->setText(texte);
}

void PlanForm::setInfoPlan(const QString& texte) {
    commandes_.afficheInfoPlan(texte);
}

QPoint PlanForm::enTwips(QPoint pixels) const {
    return surface_->enTwips(pixels);
}

void PlanForm::survolSurface(QPoint twips) {
    if (!plan_)
        return;
    // idPlan_ counts from zero and the help numbers plans from one, so plan 0 shows as 1.
    AfficheAide(QStringLiteral("Plan actif n° ") + QString::number(idPlan_ + 1));
    setInfoPlan(sInfoPlanSurface(*plan_));
    setCoordonnees(AfficheCoordonnees(twips.x(), twips.y()));
}

void PlanForm::survolIcone(int numero) {
    if (!plan_)
        return;
    AfficheAide(QStringLiteral("Matériel du Plan") + " : " + plan_->titre());
    // The info panel changes only when sInfoPlanIcone has a text for this icon; otherwise it keeps
    // what it had.
    if (const std::optional<QString> nom = sInfoPlanIcone(*plan_, numero))
        setInfoPlan(*nom);
    const Plan::Icone* icone = plan_->icone(numero);
    // The cursor tells whether the icon under the mouse is selected.
    surface_->setCursor(icone && icone->selectionne ? Qt::UpArrowCursor : Qt::ArrowCursor);
}

// ---- Events ----------------------------------------------------------------------------

bool PlanForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Keys in the combo box keep their own meaning. For the surface, the bars, the button and
        // the form itself, toucheClavier may take them.
        if (watched != listeM_ && toucheClavier(watched, event))
            return true;
        break;
    case QEvent::MouseButtonPress:
        // Mouse events of the surface are consumed here, so the surface's own handlers never
        // receive them.
        if (watched == surface_) {
            pressionSouris(static_cast<QMouseEvent*>(event));
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (watched == surface_) {
            mouvementSouris(static_cast<QMouseEvent*>(event));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == surface_) {
            relachementSouris(static_cast<QMouseEvent*>(event));
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == surface_) {
            doubleClic(static_cast<QMouseEvent*>(event));
            return true;
        }
        break;
    case QEvent::Wheel:
        // Only Ctrl with the wheel zooms; a plain wheel event is not handled here.
        if (watched == surface_ &&
            static_cast<QWheelEvent*>(event)->modifiers() & Qt::ControlModifier) {
            molette(static_cast<QWheelEvent*>(event));
            return true;
        }
        break;
    case QEvent::Enter:
        // Entering either panel clears the coordinates and the plan info that the surface had
        // shown, and puts the panel's help text in their place.
        if (watched == zoneCoordonnee_) {
            setCoordonnees(QString());
            setInfoPlan(QString());
            AfficheAide(QStringLiteral("Zone d'affichage des coordonnées du pointeur de la "
                                       "souris sur le Plan courant."));
        } else if (watched == panelCache_) {
            AfficheAide(QStringLiteral(
                "Permet d'effectuer une copie d'écran et d'imprimer le plan courant."));
            setCoordonnees(QString());
            setInfoPlan(QString());
        }
        break;
    case QEvent::FocusIn:
        // A scroll bar that takes focus clears the plan info.
        if (watched == scrollH_ || watched == scrollV_)
            setInfoPlan(QString());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool PlanForm::toucheClavier(QObject* watched, QEvent* event) {
    const auto* touche = static_cast<QKeyEvent*>(event);
    const int key = touche->key();
    // F1 is the help of the plan here, not the manual's shortcut of the main window.
    if (event->type() == QEvent::ShortcutOverride) {
        if (key != Qt::Key_F1)
            return false;
        event->accept();
        return true;
    }
    // Tab without modifiers selects the next icon. Consuming the press also keeps it from moving
    // the focus between the child widgets.
    if (event->type() == QEvent::KeyPress && key == Qt::Key_Tab &&
        touche->modifiers() == Qt::NoModifier) {
        etat_.SelectionneIconeSuivante();
        return true;
    }
    if (event->type() == QEvent::KeyPress && key == Qt::Key_F1) {
        commandes_.aidePlan();
        return true;
    }
    // Acting on the release, and not on auto-repeat, deletes once for each press even when the key
    // is held. Only the surface takes Delete.
    if (event->type() == QEvent::KeyRelease && key == Qt::Key_Delete && watched == surface_ &&
        !touche->isAutoRepeat()) {
        commandes_.service().SupprimeSelection();
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == surface_)
        return flecheClavier(*touche);
    return false;
}

bool PlanForm::flecheClavier(const QKeyEvent& touche) {
    // The keypad flag is dropped, so the arrows of the numeric keypad act like the others; any
    // modifier other than Shift leaves the key unhandled.
    const Qt::KeyboardModifiers modificateurs = touche.modifiers() & ~Qt::KeypadModifier;
    if (!plan_ || (modificateurs != Qt::NoModifier && modificateurs != Qt::ShiftModifier))
        return false;
    int dx = 0;
    int dy = 0;
    switch (touche.key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return false;
    }
    // With Shift, one pixel of the plan as the view shows it.
    const int pas = modificateurs == Qt::ShiftModifier ? std::max(1, surface_->enTwips(1)) : 0;
    // Read before the move, so montreIcone follows the icon the keys were acting on.
    const int icone = etat_.iIconeClavier();
    const std::optional<QString> texte = commandes_.service().DeplaceIconeClavier(dx, dy, pas);
    // An empty result means the service moved nothing, and the key is left unhandled.
    if (!texte)
        return false;
    setCoordonnees(*texte);
    montreIcone(icone);
    return true;
}

void PlanForm::pressionSouris(QMouseEvent* event) {
    if (!plan_)
        return;
    surface_->setFocus(Qt::MouseFocusReason);
    const QPoint pixels = event->position().toPoint();
    const QPoint t = enTwips(pixels);
    const bool gauche = event->button() == Qt::LeftButton;
    // Reset first; every branch below sets its own kind of grab.
    prise_ = Prise::Rien;
    // Labels are tested before icons, so a label drawn over an icon takes the press. The left
    // button passes the offset of the click inside the label, so a drag keeps that grip point. Any
    // other button only selects the label.
    if (const int n = surface_->labelEn(pixels); n >= 0) {
        const Plan::Label* l = plan_->label(n);
        prise_ = Prise::Label;
        numeroPris_ = n;
        if (gauche)
            commandes_.service().PressionLabel(n, t.x() - l->left, t.y() - l->top);
        else
            etat_.SelectionneLabel(n);
        return;
    }
    if (const int n = surface_->iconeEn(pixels); n >= 0) {
        const Plan::Icone* i = plan_->icone(n);
        prise_ = Prise::Icone;
        numeroPris_ = n;
        const int type = i->type;
        const int left = i->left;
        const int top = i->top;
        // Types marked choixImmediat are selected on the press. Others are selected in
        // relachementSouris, once the click has ended on the same icon.
        if (typeIcone(type).choixImmediat)
            etat_.SelectionneIcone(n, type, true);
        if (gauche)
            commandes_.service().PressionIcone(n, t.x() - left, t.y() - top);
        return;
    }
    prise_ = Prise::Surface;
    // The state gets the press on the empty surface in twips, whichever button was used. Only the
    // right button goes on to the context menu.
    etat_.PressionSurface(t.x(), t.y());
    if (event->button() != Qt::RightButton)
        return;
    // When the command for a new icon is disabled, this plan is made the active one before the
    // menu opens.
    if (!commandes_.application().commandes().isEnabled(QStringLiteral("MenuM_NouveauIcone")))
        commandes_.ActivePlan(*this);
    // True only for Shift alone; Shift combined with another modifier gives false.
    const bool shiftSeul = event->modifiers() == Qt::ShiftModifier;
    commandes_.menuContextuel(shiftSeul, event->globalPosition().toPoint());
}

void PlanForm::mouvementSouris(QMouseEvent* event) {
    if (!plan_)
        return;
    const QPoint pixels = event->position().toPoint();
    const QPoint t = enTwips(pixels);
    const bool gauche = event->buttons() & Qt::LeftButton;
    // While the left button drags a grabbed icon, each move sends the offset of the pointer from
    // the icon's current corner. The service returns the text for the coordinates panel, or
    // nothing.
    if (gauche && prise_ == Prise::Icone) {
        if (const Plan::Icone* i = plan_->icone(numeroPris_))
            if (const auto texte =
                    commandes_.service().DeplaceIcone(numeroPris_, t.x() - i->left, t.y() - i->top))
                setCoordonnees(*texte);
        return;
    }
    if (gauche && prise_ == Prise::Label) {
        if (const Plan::Label* l = plan_->label(numeroPris_))
            if (const auto texte =
                    commandes_.service().DeplaceLabel(numeroPris_, t.x() - l->left, t.y() - l->top))
                setCoordonnees(*texte);
        return;
    }
    // A grab with the left button no longer held does nothing until the release.
    if (prise_ == Prise::Icone || prise_ == Prise::Label)
        return;
    // With no button down, a label under the mouse leaves the panels as they are, and an icon
    // shows its own info. Otherwise, and also while a button is held on the empty surface, the
    // plain cursor and the coordinates are shown.
    if (event->buttons() == Qt::NoButton) {
        if (surface_->labelEn(pixels) >= 0)
            return;
        if (const int n = surface_->iconeEn(pixels); n >= 0) {
            survolIcone(n);
            return;
        }
    }
    surface_->setCursor(Qt::ArrowCursor);
    survolSurface(t);
}

void PlanForm::relachementSouris(QMouseEvent* event) {
    // Saved and cleared at once, so every early return below still ends the grab.
    const Prise prise = prise_;
    const int numero = numeroPris_;
    prise_ = Prise::Rien;
    numeroPris_ = -1;
    if (!plan_ || prise == Prise::Rien || prise == Prise::Surface)
        return;
    // Only a grabbed icon or label ends a move in the service. A press on the surface, or no press
    // at all, returned above.
    commandes_.service().FinDeplacement();
    // The click of an icon selects it (at once for the kinds that select on the press).
    if (prise == Prise::Icone && event->button() == Qt::LeftButton &&
        surface_->iconeEn(event->position().toPoint()) == numero)
        if (const Plan::Icone* i = plan_->icone(numero); i && i->existe)
            etat_.SelectionneIcone(numero, i->type, true);
}

void PlanForm::doubleClic(QMouseEvent* event) {
    if (!plan_ || event->button() != Qt::LeftButton)
        return;
    const QPoint pixels = event->position().toPoint();
    bool modifie = false;
    if (const int n = surface_->labelEn(pixels); n >= 0) {
        MsgAttente();
        // bSelectionneIconeDuLabel reports whether an icon was selected for the label; only then
        // does the edit dialog open. MsgAttente and FinAttente surround the call.
        modifie = etat_.bSelectionneIconeDuLabel(n);
        FinAttente();
    } else if (const int n = surface_->iconeEn(pixels); n >= 0) {
        const Plan::Icone* i = plan_->icone(n);
        etat_.SelectionneIcone(n, i->type, true);
        modifie = true;
    }
    // The dialog opens once the mouse event is over.
    if (modifie)
        QMetaObject::invokeMethod(
            &commandes_, [c = &commandes_] { c->ModifieIcone(); }, Qt::QueuedConnection);
}

void PlanForm::molette(QWheelEvent* event) {
    if (!plan_)
        return;
    // Only the sign counts: each wheel event moves one zoom step, up when positive and down when
    // negative. A purely horizontal wheel gives 0 and does nothing.
    const int pas = event->angleDelta().y();
    if (pas == 0)
        return;
    const QPoint souris = event->position().toPoint();
    // Stored before the call: zoomChange takes it when the plan signals a new zoom. The mouse is
    // kept in form coordinates, the frame the surface is placed in.
    pointFixe_.emplace(enTwips(souris), surface_->mapTo(this, souris));
    const int zoom = pas > 0 ? iZoomSuivant(plan_->zoom()) : iZoomPrecedent(plan_->zoom());
    // The zoom goes through the service with this plan's number, not directly to the plan.
    commandes_.service().setZoom(idPlan_, zoom);
    // A zoom that changed nothing leaves the scroll bars as they are.
    pointFixe_.reset();
}

// ---- The MDI child ---------------------------------------------------------------------

PlanWindow::PlanWindow(Plan& plan, PlanCommands& commandes, QWidget* parent)
    : QMdiSubWindow(parent), commandes_(commandes), plan_(&plan) {
    // Closing destroys the window and, as a child of it, the form.
    setAttribute(Qt::WA_DeleteOnClose);
    form_ = new PlanForm(plan, commandes, this);
    setWidget(form_);
    setWindowTitle(plan.titre());
    setWindowIcon(QIcon(QStringLiteral(":/images/zolta.svg")));
    // The minimum size is TailleMinimalePlan converted from twips.
    setMinimumSize(twipsToPixels(TailleMinimalePlan.width(), TailleMinimalePlan.height()));
    // The title follows the plan while it exists; after fermeSansQuestion plan_ is null and the
    // title stays.
    connect(&plan, &Plan::titreChange, this, [this] {
        if (plan_)
            setWindowTitle(plan_->titre());
    });
    connect(&plan, &Plan::placementChange, this, &PlanWindow::appliquePlacement);
}

void PlanWindow::fermeSansQuestion() {
    // With sansQuestion_ set, closeEvent accepts without asking the service. The form lets go of
    // the plan before the window closes.
    sansQuestion_ = true;
    form_->detachePlan();
    plan_ = nullptr;
    // When this runs from inside closeEvent's call to FermeturePlan, a close is already under way
    // and is left to finish.
    if (!dansFermeture_)
        close();
}

void PlanWindow::closeEvent(QCloseEvent* event) {
    // With no question to ask (a closing by the program, a plan already gone), the default
    // handling accepts the close.
    if (sansQuestion_ || !plan_ || commandes_.fermetureProgramme()) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    dansFermeture_ = true;
    // FermeturePlan tells whether the plan was deleted. dansFermeture_ is set around it for
    // fermeSansQuestion.
    const bool supprime = commandes_.service().FermeturePlan(form_->idPlan());
    dansFermeture_ = false;
    if (!supprime) {
        // Ignoring the event keeps the window open when the plan is kept.
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

void PlanWindow::appliquePlacement() {
    if (!plan_ || application_)
        return;
    // While application_ is set, the moves and resizes caused here do not write half-applied
    // states back through notePlacement. The flag also stops a second call from starting inside
    // this one.
    application_ = true;
    switch (plan_->etatFenetre()) {
    case Plan::Agrandi:
        showMaximized();
        break;
    case Plan::Reduit:
        showMinimized();
        break;
    default: {
        // The normal state is restored before setGeometry, since a minimized or maximized window's
        // geometry is not its normal placement.
        if (isMinimized() || isMaximized())
            showNormal();
        const QRect p = plan_->placement();
        setGeometry(QRect(QPoint(twipsToPixels(p.left()), twipsToPixels(p.top())),
                          twipsToPixels(p.width(), p.height())));
        break;
    }
    }
    application_ = false;
    // Written back once at the end, so the plan holds the state and placement the window really
    // reached.
    notePlacement();
}

void PlanWindow::notePlacement() {
    if (!plan_ || application_)
        return;
    // Minimized is tested first, so a window that reports both states is recorded as Reduit.
    plan_->setEtatFenetre(isMinimized()   ? Plan::Reduit
                          : isMaximized() ? Plan::Agrandi
                                          : Plan::Normal);
    const QRect g = geometry();
    // The geometry is stored in twips, like the placement that appliquePlacement reads.
    plan_->setPlacement(QRect(pixelsToTwips(g.left()), pixelsToTwips(g.top()),
                              pixelsToTwips(g.width()), pixelsToTwips(g.height())));
}

void PlanWindow::moveEvent(QMoveEvent* event) {
    QMdiSubWindow::moveEvent(event);
    notePlacement();
}

void PlanWindow::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    redimensionne();
}

void PlanWindow::changeEvent(QEvent* event) {
    QMdiSubWindow::changeEvent(event);
    // A change between minimized, maximized and normal goes through the same path as a resize.
    if (event->type() == QEvent::WindowStateChange)
        redimensionne();
}

void PlanWindow::redimensionne() {
    // The placement is noted even when the rest is skipped.
    notePlacement();
    // Nothing is activated while a plan is being created, or when the commands are not active.
    if (!plan_ || commandes_.etat().bCreationPlan() || !commandes_.actif())
        return;
    // Only the window the user works in becomes the current plan: the arrangement of
    // the windows resizes the others too.
    QMdiArea* mdi = mdiArea();
    if (mdi && mdi->activeSubWindow() && mdi->activeSubWindow() != this)
        return;
    // The state learns which plan was resized. A minimized window then passes 0 to
    // ActiveMenusIcone and any other state passes -1.
    commandes_.etat().PlanRedimensionne(form_->idPlan());
    if (isMinimized()) {
        commandes_.ActiveMenusIcone(0);
        return;
    }
    commandes_.ActiveMenusIcone(-1);
}

} // namespace zolta
