/*
 * Sets up window habits through event filters. WindowConventions watches Enter and mouse moves on
 * the controls given to it, moving the focus on hover and writing help texts. EnterPressesButton
 * watches every key press of the application. makeFixedDialog fixes a dialog's size and installs
 * CentreOnShow, which, on each Show, calls fitDialogToScreen and then centres the dialog. The
 * first time a dialog is too big, defilement moves its rows into a scroll area. It records the
 * full size in the property zoltaTailleEntiere, which also marks the dialog as wrapped.
 */
#include "ui/widgets/dialogconventions.h"

#include "ui/widgets/plaintext.h"
#include "ui/widgets/twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

namespace zolta {

WindowConventions::WindowConventions(QWidget* window, QLabel* helpLine)
    : QObject(window), helpLine_(helpLine) {
    if (helpLine)
        plainLabel(helpLine);
    // Only buttons that exist at this point are covered; a later control must be passed to
    // focusOnHover.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        focusOnHover(button);
}

void WindowConventions::setHelp(QWidget* control, const QString& text) {
    // The filter and the destroyed connection are installed once per control; a second call only
    // replaces the text. Removing the entry on destruction leaves no dead key in helps_.
    if (!helps_.contains(control)) {
        control->installEventFilter(this);
        connect(control, &QObject::destroyed, this, [this](QObject* o) { helps_.remove(o); });
    }
    helps_.insert(control, text);
    // Moves without a button pressed reach a widget only when it tracks the mouse;
    // the background needs them to take its line back from a control.
    control->setMouseTracking(true);
}

void WindowConventions::setHelpWriter(std::function<void(const QString&)> writer) {
    writer_ = std::move(writer);
}

void WindowConventions::focusOnHover(QWidget* control) {
    control->setProperty("zoltaFocusOnHover", true);
    control->installEventFilter(this);
}

void WindowConventions::showHelp(const QString& text) {
    // When a writer is set it takes every text, and helpLine_ is not touched.
    if (writer_) {
        writer_(text);
        return;
    }
    // An unchanged text is skipped; repaint rather than update makes the line show at once, even
    // during a busy loop.
    if (!helpLine_ || helpLine_->text() == text)
        return;
    helpLine_->setText(text);
    helpLine_->repaint();
}

bool WindowConventions::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::MouseMove)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // The focus moves on Enter only for controls marked by focusOnHover, enabled and able to take
    // focus; this runs even for controls with no help text.
    if (type == QEvent::Enter && widget->property("zoltaFocusOnHover").toBool() &&
        widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus)
        widget->setFocus(Qt::MouseFocusReason);
    const auto help = helps_.constFind(watched);
    if (help == helps_.constEnd())
        return false;
    showHelp(*help);
    if (type != QEvent::MouseMove)
        return false;
    // A control ignores a plain move and Qt hands it on to the background, which
    // would take the line back at once: the move stops here.
    return static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton;
}

EnterPressesButton::EnterPressesButton(QObject* parent) : QObject(parent) {
    // Being installed on the whole application, the filter sees a key press before the widget it
    // is for.
    qApp->installEventFilter(this);
}

EnterPressesButton::~EnterPressesButton() {
    // The application may already be gone when the parent is destroyed after it.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries KeypadModifier, which is masked out so both Enter keys count;
    // Shift+Enter and other modified keys pass on.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled() ||
        (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button)))
        return false;
    // A key held down presses the button once.
    if (!key->isAutoRepeat())
        button->click();
    // Auto-repeated presses are consumed too, so a held key reaches neither the button nor the
    // dialog's default button.
    return true;
}

namespace {

constexpr char kTailleEntiere[] = "zoltaTailleEntiere";

// The row at the foot of a dialog: buttons only, maybe spaced.
bool rangeeDeBoutons(QLayoutItem* item) {
    if (qobject_cast<QAbstractButton*>(item->widget()))
        return true;
    QLayout* rangee = item->layout();
    if (!rangee)
        return false;
    bool bouton = false;
    for (int i = 0; i < rangee->count(); ++i) {
        QLayoutItem* piece = rangee->itemAt(i);
        if (piece->spacerItem())
            continue;
        if (!qobject_cast<QAbstractButton*>(piece->widget()))
            return false;
        bouton = true;
    }
    // A row of spacers only, or an empty one, is not a foot row, because bouton stays false.
    return bouton;
}

// Puts every row of the dialog's column but its foot into a scroll area.
QScrollArea* defilement(QWidget* dialog) {
    auto* colonne = qobject_cast<QBoxLayout*>(dialog->layout());
    if (!colonne || colonne->count() == 0)
        return nullptr;
    // The size is saved before any row moves; fitDialogToScreen later bounds this saved size to
    // the screen.
    dialog->setProperty(kTailleEntiere, dialog->size());
    const int rangees =
        colonne->count() - (rangeeDeBoutons(colonne->itemAt(colonne->count() - 1)) ? 1 : 0);
    auto* contenu = new QWidget;
    contenu->setObjectName(QStringLiteral("ContenuDefilant"));
    auto* interieur = new QBoxLayout(colonne->direction(), contenu);
    interieur->setContentsMargins(0, 0, 0, 0);
    interieur->setSpacing(colonne->spacing());
    for (int i = 0; i < rangees; ++i) {
        // Index 0 each time, because takeAt shifts the remaining items up; the stretch is read
        // before the item is taken.
        const int etirement = colonne->stretch(0);
        QLayoutItem* item = colonne->takeAt(0);
        if (QWidget* w = item->widget()) {
            interieur->addWidget(w, etirement, item->alignment());
            // Widget and stretch wrappers are rebuilt, then deleted; a nested layout is moved
            // itself, and other spacers are moved as they are.
            delete item;
        } else if (QLayout* rangee = item->layout()) {
            interieur->addLayout(rangee, etirement);
        } else if (etirement > 0) {
            interieur->addStretch(etirement);
            delete item;
        } else {
            interieur->addItem(item);
        }
    }
    auto* zone = new QScrollArea(dialog);
    zone->setObjectName(QStringLiteral("ZoneDefilement"));
    zone->setFrameShape(QFrame::NoFrame);
    zone->setWidgetResizable(true);
    zone->setWidget(contenu);
    // The area goes first with stretch 1, so it takes the spare height and the foot row stays
    // below it.
    colonne->insertWidget(0, zone, 1);
    zone->show();
    return zone;
}

// What the window system adds around a dialog: known once it is framed, otherwise a
// title bar and thin borders.
QMargins cadre(const QWidget* dialog) {
    const QRect dehors = dialog->frameGeometry();
    const QRect dedans = dialog->geometry();
    // A frame top above the client top means the window system has already framed the dialog.
    if (dehors.top() < dedans.top())
        return QMargins(dedans.left() - dehors.left(), dedans.top() - dehors.top(),
                        dehors.right() - dedans.right(), dehors.bottom() - dedans.bottom());
    const int bord = 4;
    return QMargins(bord, dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * bord, bord,
                    bord);
}

class CentreOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = static_cast<QWidget*>(watched);
            // The fitting comes first, so the centring uses the new size.
            fitDialogToScreen(dialog);
            centreWindow(dialog);
        }
        return false;
    }
};

} // namespace

bool fitDialogToScreen(QWidget* dialog) {
    // Before the dialog is placed it may have no screen; the primary one is then used.
    const QScreen* ecran = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return false;
    const QSize place = ecran->availableGeometry().marginsRemoved(cadre(dialog)).size();
    const bool enveloppe = dialog->property(kTailleEntiere).isValid();
    // A dialog that has never been wrapped and fits is left alone. Once wrapped, it is always
    // sized to its saved size bounded by the free area, e.g. saved 600×900 in 1000×700 gives
    // 600×700.
    if (!enveloppe && dialog->width() <= place.width() && dialog->height() <= place.height())
        return false;
    if (!enveloppe && !defilement(dialog))
        return false;
    dialog->setFixedSize(dialog->property(kTailleEntiere).toSize().boundedTo(place));
    return true;
}

void makeFixedDialog(QWidget* dialog, int widthTwips, int heightTwips) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(twipsToPixels(widthTwips, heightTwips));
    // The filter has the dialog as parent, so it is deleted with it.
    dialog->installEventFilter(new CentreOnShow(dialog));
}

} // namespace zolta
