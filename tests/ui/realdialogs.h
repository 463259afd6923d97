#pragma once

// Driving the real Qt dialogs from a test: they run their own event loop, so the test
// acts on them from a timer once they are shown.

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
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

// What a real message box showed, and the button pressed on it.
struct BoiteVue {
    QString texte;
    QString parDefaut; // the caption of its default button
    QStringList boutons;
};

// The next real message box: its text and buttons kept in vue, then the button whose
// caption (without its "&") is bouton clicked; an empty bouton presses Enter, which is
// what a user in a hurry does.
inline void repondBoite(QObject* context, BoiteVue* vue, const QString& bouton) {
    whenShown<QMessageBox>(context, [vue, bouton](QMessageBox* box) {
        const auto sansEsperluette = [](QString t) { return t.remove(QLatin1Char('&')); };
        vue->texte = box->text();
        vue->parDefaut =
            box->defaultButton() ? sansEsperluette(box->defaultButton()->text()) : QString();
        vue->boutons.clear();
        for (QAbstractButton* b : box->buttons())
            vue->boutons << sansEsperluette(b->text());
        if (bouton.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (sansEsperluette(b->text()) == bouton) {
                b->click();
                return;
            }
    });
}

// The real file dialog: the whole path typed at once (typing a folder's name would open
// the completion list), then Enter; a question the dialog asks is answered yes.
inline void choisitFichier(QObject* context, const QString& chemin, QString* titre = nullptr,
                           const QString& capture = QString()) {
    whenShown<QFileDialog>(context, [=](QFileDialog* dialog) {
        if (titre)
            *titre = dialog->windowTitle();
        QLineEdit* nom = nameEdit(dialog);
        nom->setText(chemin);
        if (!capture.isEmpty())
            dialog->grab().save(capture);
        whenShown<QMessageBox>(context, [](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::YesRole)
                    b->click();
        });
        QTest::keyClick(nom, Qt::Key_Return);
    });
}

} // namespace zolta::test
