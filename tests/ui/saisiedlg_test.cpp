/*
 * Checks the SaisieDlg prompt window in three ways. First its fixed layout and captions. Then the
 * four ways it closes, each leaving a code in the hidden "reponse" label and the typed text in
 * answer(). Then bSaisieTexte, which shows that window modal through an installed QtUi and turns
 * the outcome into a bool.
 */
#include "core/messages.h"
#include "ui/ports/qtui.h"
#include "ui/widgets/saisiedlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace zolta;

// The prompt window, driven by the keyboard and its buttons, and the Ui path that
// shows it modal for bSaisieTexte.
class SaisieDlgTest : public QObject {
    Q_OBJECT

private slots:
    // setQuestion fills the label and puts the initial answer in the bold field, already selected.
    // The window has a fixed 450 by 124 size and carries a non-empty picture.
    void layout() {
        SaisieDlg dialog;
        dialog.setQuestion(QStringLiteral("Nom du plan ?"), QStringLiteral("Plan 1"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Renseignez le champ de saisie"));
        QCOMPARE(dialog.size(), QSize(450, 124));
        QCOMPARE(child<QLabel>(dialog, "Label")->text(), QStringLiteral("Nom du plan ?"));
        QCOMPARE(child<QPushButton>(dialog, "Oui")->text(), QStringLiteral("Valider"));
        QCOMPARE(child<QPushButton>(dialog, "Annuler")->text(), QStringLiteral("Annuler"));
        QVERIFY(child<QLabel>(dialog, "Picture2")->pixmap().width() > 0);
        QVERIFY(!child<QLabel>(dialog, "reponse")->isVisibleTo(&dialog));
        auto* text = child<QLineEdit>(dialog, "TextReponse");
        QVERIFY(text->font().bold());
        QCOMPARE(text->selectedText(), QStringLiteral("Plan 1"));
    }

    // The code is the text of the hidden "reponse" label after closing: "1" for Enter or Valider,
    // "0" for Escape or Annuler. An empty answer validated with Enter still gives "1", so the
    // window itself refuses nothing.
    void closing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("code");
        QTest::newRow("Enter validates") << "Bureau"
                                         << "enter"
                                         << "1";
        QTest::newRow("Valider button") << "Bureau"
                                        << "valider"
                                        << "1";
        QTest::newRow("Escape cancels") << "Bureau"
                                        << "escape"
                                        << "0";
        QTest::newRow("Annuler button") << "Bureau"
                                        << "annuler"
                                        << "0";
        QTest::newRow("Enter on an empty answer") << ""
                                                  << "enter"
                                                  << "1";
    }

    void closing() {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, code);
        SaisieDlg dialog;
        dialog.setQuestion(QStringLiteral("Nom du plan ?"), QStringLiteral("Plan 1"));
        dialog.show();
        // The focus check needs the window really exposed, not just marked shown.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* text = child<QLineEdit>(dialog, "TextReponse");
        QCOMPARE(QApplication::focusWidget(), text);
        // The initial answer is selected, so typing replaces it.
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClicks(text, typed);
        if (how == "enter")
            QTest::keyClick(text, Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(text, Qt::Key_Escape);
        else
            QTest::mouseClick(child<QPushButton>(dialog, how == "valider" ? "Oui" : "Annuler"),
                              Qt::LeftButton);
        // Every way of closing hides the window without destroying it, so its children can still
        // be read.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(child<QLabel>(dialog, "reponse")->text(), code);
        // The typed text is kept even when the window is cancelled.
        QCOMPARE(dialog.answer(), typed);
    }

    // bSaisieTexte through the real Ui: true only for Valider with a non-empty answer;
    // the answer holds what was typed in every case.
    void promptThroughUi_data() {
        // A single space counts as an answer and gives true. An empty answer gives false even with
        // Return, unlike the window's own code "1".
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("result");
        QTest::newRow("validated") << "Atelier" << int(Qt::Key_Return) << true;
        QTest::newRow("validated blank") << " " << int(Qt::Key_Return) << true;
        QTest::newRow("validated empty") << "" << int(Qt::Key_Return) << false;
        QTest::newRow("cancelled after typing") << "Atelier" << int(Qt::Key_Escape) << false;
    }

    void promptThroughUi() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(bool, result);
        QtUi ui;
        installUi(&ui);
        // bSaisieTexte blocks in the modal window's loop; this zero-delay timer runs inside it,
        // where the prompt is the active modal widget.
        QTimer::singleShot(0, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            auto* text = modal->findChild<QLineEdit*>(QStringLiteral("TextReponse"));
            // Selects everything explicitly rather than relying on the initial selection, then
            // replaces it with the row's text.
            text->selectAll();
            QTest::keyClick(text, Qt::Key_Delete);
            QTest::keyClicks(text, typed);
            QTest::keyClick(text, Qt::Key(key));
        });
        // answer is both input and output: it seeds the field, and it is overwritten with what was
        // typed even when the prompt is cancelled.
        QString answer = QStringLiteral("Plan 1");
        const bool ok = bSaisieTexte(QStringLiteral("Nom du plan ?"), answer);
        installUi(nullptr);
        QCOMPARE(ok, result);
        QCOMPARE(answer, typed);
    }

private:
    // qFatal stops the whole run on a wrong control name, instead of failing later on a null
    // pointer.
    template <typename T> static T* child(QWidget& parent, const char* name) {
        T* found = parent.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("missing control %s", name);
        return found;
    }
};

QTEST_MAIN(SaisieDlgTest)
#include "saisiedlg_test.moc"
