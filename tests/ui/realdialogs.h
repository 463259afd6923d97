#pragma once

// Driving the real Qt dialogs from a test: they run their own event loop, so the test
// acts on them from a timer once they are shown.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace zolta::test {

// The line edit where the real (non-native) file dialog takes a typed name: the one of its
// line edits that is shown.
inline QLineEdit* nameEdit(QFileDialog* dialog) {
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        if (edit->isVisible())
            return edit;
    return nullptr;
}

// Runs action on the next modal window of type T as soon as it is the active one.
template <typename T> void whenShown(QObject* context, std::function<void(T*)> action) {
    auto* timer = new QTimer(context);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, context, [timer, action = std::move(action)] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window)
            return;
        timer->stop();
        timer->deleteLater();
        action(window);
    });
    timer->start();
}

} // namespace zolta::test
