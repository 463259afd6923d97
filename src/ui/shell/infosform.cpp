/*
 * Builds the "Informations générales" window: a two-column grid of captions and dark-red values
 * filled from the application's displayed info. affiche and prendClavier show it for the program
 * or for the user. showEvent places it at the bottom right on its first show only. changeEvent
 * tells the desktop's automatic activation from the user's: the former goes back to the window
 * that had the keyboard, the latter updates the icon commands. resizeEvent stores the normal size
 * in twips with the preferences, and appliquePlacement restores it.
 */
#include "ui/shell/infosform.h"

#include "app/application.h"
#include "app/menurules.h"
#include "core/messages.h"
#include "ui/widgets/elidedlabel.h"
#include "ui/widgets/plaintext.h"
#include "ui/widgets/twips.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

namespace zolta {

namespace {

QLabel* caption(QGridLayout* grid, int row, const char* name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    grid->addWidget(label, row, 0);
    return label;
}

QLabel* value(QGridLayout* grid, int row, const char* name) {
    // A path too long for the window keeps its end, the file name.
    auto* label = new ElidedLabel(Qt::ElideLeft);
    // Counts show "0" until filled. The two name fields are cleared by the constructor instead.
    label->setText(QStringLiteral("0"));
    label->setObjectName(QString::fromLatin1(name));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    label->setPalette(palette);
    // Plain text, so a file name with '<' or '&' shows as it is instead of being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(1);
    // With an ignored width and a least width of 1, a long path never widens the window; the label
    // takes what the grid gives and elides.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(label, row, 1);
    return label;
}

} // namespace

InfosForm::InfosForm(Application& app, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      app_(app) {
    setObjectName(QStringLiteral("InfosForm"));
    setWindowTitle(QStringLiteral("Informations générales"));
    // Shown at start or after a link, it must leave the keyboard to the main window: its
    // activation would also turn the icon commands off.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A fixed height sets both least and most heights, so any resize keeps only the width part.
    setFixedHeight(twipsToPixels(kHauteurTwips));
    setMinimumWidth(twipsToPixels(kLargeurMinTwips));
    resize(twipsToPixels(4605), height());

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(2);
    caption(grid, 0, "Label5", QStringLiteral("Fichier Zolta :"));
    caption(grid, 1, "Label3", QStringLiteral("Fichier Matériel :"));
    caption(grid, 2, "Label1", QStringLiteral("Nombre de Feuille(s) Matériel :"));
    caption(grid, 3, "Label2", QStringLiteral("Nombre de Plan(s) :"));
    caption(grid, 4, "Label4", QStringLiteral("Nombre d'icone(s) Matériel :"));
    nomZolta_ = value(grid, 0, "NomZolta");
    nomZolta_->clear();
    nomBase_ = value(grid, 1, "NomBase");
    nomBase_->clear();
    nbreFeuille_ = value(grid, 2, "NbreFeuille");
    nbrePlan_ = value(grid, 3, "NbrePlan");
    nbreIcones_ = value(grid, 4, "NbreIcones");
    // Only the values column grows when the window widens.
    grid->setColumnStretch(1, 1);
}

void InfosForm::affiche() {
    // Fills the values before showing, so the window never appears with stale counts.
    afficheInfos(app_.infos());
    // Remembers the window that had the keyboard, unless it is this one, and starts the short span
    // in which an activation counts as the desktop's.
    if (QWidget* active = QApplication::activeWindow(); active && active != this) {
        fenetreActive_ = active;
        montreSansClavier_.start();
    }
    if (isMinimized())
        showNormal();
    show();
    raise();
    // FinAttente ends the wait; on the first show, showEvent has just called MsgAttente before
    // placing the window.
    FinAttente();
}

void InfosForm::prendClavier() {
    // Invalidating the timer makes changeEvent treat the coming activation as the user's and keep
    // it.
    montreSansClavier_.invalidate();
    activateWindow();
}

void InfosForm::afficheInfos(const InfosAffichees& infos) {
    nomZolta_->setText(infos.nomZolta);
    nomZolta_->setToolTip(plainToolTip(infos.nomZolta));
    nomBase_->setText(infos.nomBase);
    nomBase_->setToolTip(plainToolTip(infos.nomBase));
    nbreFeuille_->setText(infos.nbreFeuille);
    nbrePlan_->setText(infos.nbrePlan);
    nbreIcones_->setText(infos.nbreIcones);
}

void InfosForm::appliquePlacement() {
    const Placement& p = app_.etat().placement;
    resize(twipsToPixels(p.infoWidth, p.infoHeight));
}

void InfosForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placed once, at the first show. Later showings keep where the user moved it.
    if (placed_)
        return;
    placed_ = true;
    MsgAttente();
    placeWindowBottomRight(this);
}

void InfosForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only activation gained matters; losing it and every other change pass through.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // Sooner than any user could click it: given by the desktop as the window appeared.
    constexpr qint64 kDelaiDuBureau = 500;
    // Example: shown by a new workspace, activated 120 ms later by the desktop, the window hands
    // the keyboard back. At 600 ms, or after prendClavier, it keeps it.
    if (montreSansClavier_.isValid() && montreSansClavier_.elapsed() < kDelaiDuBureau) {
        montreSansClavier_.invalidate();
        // A dialog opened since keeps it.
        QWidget* rendue = QApplication::activeModalWidget();
        // fenetreActive_ is a QPointer, so a window deleted since it was remembered reads as null
        // and is skipped.
        if (!rendue && fenetreActive_ && fenetreActive_->isVisible())
            rendue = fenetreActive_;
        if (rendue && rendue != this) {
            rendue->activateWindow();
            return;
        }
    }
    MsgAttente();
    // A user's activation of this window turns the icon commands off through the 0 given here.
    ActiveMenusIcone(app_.commandes(), 0, app_.etatMenus());
    raise();
    FinAttente();
}

void InfosForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Minimized or maximized sizes are not the window's own, so they are not saved.
    if (isMinimized() || isMaximized())
        return;
    // The fixed height and the least width are the window's own limits; what is left
    // to do is to keep the size for the next run.
    Placement& p = app_.etat().placement;
    // Both sizes are stored in twips, as appliquePlacement reads them.
    p.infoWidth = pixelsToTwips(width());
    p.infoHeight = pixelsToTwips(height());
}

} // namespace zolta
