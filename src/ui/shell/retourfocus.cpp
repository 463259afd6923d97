#include "ui/shell/retourfocus.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace zolta {

namespace {

bool estModale(const QObject* objet) {
    if (!objet->isWidgetType())
        return false;
    const auto* w = static_cast<const QWidget*>(objet);
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && w->isModal() && type != Qt::Popup && type != Qt::ToolTip;
}

// A widget the keyboard can go back to: still there, shown, usable, in a window open.
bool joignable(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && !w->window()->isMinimized();
}

} // namespace

RetourFocus::RetourFocus(QMainWindow* principale, QMdiArea* plans)
    : QObject(principale), principale_(principale), plans_(plans) {
    qApp->installEventFilter(this);
}

RetourFocus::~RetourFocus() {
    if (qApp)
        qApp->removeEventFilter(this);
}

bool RetourFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && estModale(watched))
        ouverte(static_cast<QWidget*>(watched));
    else if (event->type() == QEvent::Hide && estModale(watched))
        fermee(static_cast<QWidget*>(watched));
    else if (event->type() == QEvent::WindowActivate && enAttente_ &&
             watched == enAttente_->window())
        // Once the window's own activation has placed the focus where it would.
        QTimer::singleShot(0, this, &RetourFocus::confirme);
    return false;
}

void RetourFocus::confirme() {
    QWidget* w = std::exchange(enAttente_, nullptr);
    if (w && depuisDemande_.elapsed() < kDelaiActivation && joignable(w) &&
        QApplication::activeWindow() == w->window() && !QApplication::activeModalWidget())
        w->setFocus(Qt::ActiveWindowFocusReason);
}

void RetourFocus::ouverte(QWidget* modale) {
    const bool dejaVue = std::any_of(ouvertes_.cbegin(), ouvertes_.cend(),
                                     [modale](const Ouverture& o) { return o.modale == modale; });
    if (dejaVue)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() == modale)
        focus =
            QApplication::activeWindow() ? QApplication::activeWindow()->focusWidget() : nullptr;
    ouvertes_.push_back(Ouverture{modale, focus});
}

void RetourFocus::fermee(QWidget* modale) {
    const auto it = std::find_if(ouvertes_.begin(), ouvertes_.end(),
                                 [modale](const Ouverture& o) { return o.modale == modale; });
    if (it == ouvertes_.end())
        return;
    const QPointer<QWidget> focus = it->focus;
    ouvertes_.erase(it);
    // Once the window has gone: what closes it may still be at work (a dialog opened at
    // once after it keeps the keyboard).
    QTimer::singleShot(0, this, [this, focus] { rend(focus); });
}

QWidget* RetourFocus::cible(QWidget* focus) const {
    // The current one: the area forgets its active window while the program is inactive.
    QMdiSubWindow* plan = plans_ ? plans_->currentSubWindow() : nullptr;
    if (plan && !joignable(plan))
        plan = nullptr;
    // A plan window the dialog made or brought forward keeps the front: the keyboard
    // going back to another one would put that one over it.
    const bool autrePlan =
        plan && focus && plans_->isAncestorOf(focus) && !plan->isAncestorOf(focus);
    if (joignable(focus) && !autrePlan)
        return focus;
    if (plan)
        return plan->widget() ? plan->widget() : plan;
    return principale_;
}

void RetourFocus::rend(const QPointer<QWidget>& focus) {
    QWidget* w = cible(focus);
    if (!w || !w->isVisible())
        return;
    // Another modal window holds the keyboard now, unless it is where it goes back.
    if (QWidget* modale = QApplication::activeModalWidget(); modale && w->window() != modale)
        return;
    w->setFocus(Qt::ActiveWindowFocusReason);
    if (QApplication::activeWindow() == w->window())
        return;
    // The window comes back first; the focus is given again once it has.
    enAttente_ = w;
    depuisDemande_.start();
    w->window()->activateWindow();
}

} // namespace zolta
