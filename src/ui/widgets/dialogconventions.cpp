#include "ui/widgets/dialogconventions.h"

#include "ui/widgets/twips.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace zolta {

WindowConventions::WindowConventions(QWidget* window, QLabel* helpLine)
    : QObject(window), helpLine_(helpLine) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        focusOnHover(button);
}

void WindowConventions::setHelp(QWidget* control, const QString& text) {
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
    if (writer_) {
        writer_(text);
        return;
    }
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

namespace {

class CentreOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            centreWindow(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void makeFixedDialog(QWidget* dialog, int widthTwips, int heightTwips) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(twipsToPixels(widthTwips, heightTwips));
    dialog->installEventFilter(new CentreOnShow(dialog));
}

} // namespace zolta
