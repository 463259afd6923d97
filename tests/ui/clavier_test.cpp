// The program used from the keyboard: the kind strips, the keyboard given back after a
// modal window, the information window that never takes it.

#include "programme.h"
#include "realdialogs.h"

#include "core/messages.h"
#include "plans/etatplans.h"
#include "ui/ports/qtui.h"
#include "ui/sheets/m_form.h"
#include "ui/shell/infosform.h"
#include "ui/widgets/bandeiconeswidget.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

namespace {

QString tagBande(QWidget* fenetre) {
    return fenetre->findChild<QScrollBar*>(QStringLiteral("ScrollListe"))
        ->property("tag")
        .toString();
}

// Tab until the strip has the keyboard (at most once round the window).
BandeIconesWidget* tabulationJusquABande(QWidget* fenetre) {
    auto* bande = fenetre->findChild<BandeIconesWidget*>();
    for (int i = 0; i < 40 && !bande->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return bande->hasFocus() ? bande : nullptr;
}

// Presses the button of that caption in the message box shown.
void repond(const QString& bouton) {
    whenShown<QMessageBox>(qApp, [bouton](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == bouton)
                b->click();
    });
}

} // namespace

class ClavierTest : public QObject {
    Q_OBJECT

private slots:
    void bandeDuNouveauMateriel();
    void bandeDeLEditeur();
    void clavierRenduApresUnDialogue_data();
    void clavierRenduApresUnDialogue();
    void raccourcisAussitot();
    void informationsSansLeClavier();
};

// In the new-hardware dialog the strip comes before the texts: Shift+Tab from the name
// reaches it, the arrows choose the kind, and the icon is of that kind.
void ClavierTest::bandeDuNouveauMateriel() {
    TempDir dir;
    Programme p(dir.path());
    p.demarre();
    p.nouvelleBase(dir.file(QStringLiteral("site.zlt")));
    p.nouveauPlan(QStringLiteral("Atelier"));

    bool actif = false;
    bool nomDabord = false;
    BandeIconesWidget* bande = nullptr;
    QString tag;
    whenShown<QDialog>(this, [&](QDialog* d) {
        auto* nom = d->findChild<QLineEdit*>(QStringLiteral("TextNomMateriel"));
        actif = QTest::qWaitFor([d] { return QApplication::activeWindow() == d; });
        nomDabord = nom->hasFocus();
        QTest::keyClick(nom, Qt::Key_Backtab);
        bande = d->findChild<BandeIconesWidget*>();
        if (bande && bande->hasFocus()) {
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(bande, Qt::Key_Right);
            QTest::keyClick(bande, Qt::Key_Left);
            QTest::keyClick(bande, Qt::Key_Right);
            tag = tagBande(d);
            QTest::keyClick(bande, Qt::Key_Tab);
        }
        nom->setText(QStringLiteral("SRV-1"));
        d->findChild<QLineEdit*>(QStringLiteral("TextNumSerie"))->setText(QStringLiteral("S1"));
        d->findChild<QPushButton*>(QStringLiteral("Valider"))->click();
    });
    p.trigger(QStringLiteral("MenuM_NouveauIcone"));
    QVERIFY2(actif, "the dialog becomes the active window");
    QVERIFY2(nomDabord, "the dialog opens on the name");
    QVERIFY(bande);
    QCOMPARE(tag, QStringLiteral("3"));
    const Plan* plan = p.app->etat().plans.planCourant();
    QCOMPARE(plan->nombreIcones(), 1);
    QCOMPARE(plan->typeLigne(0), 3);
}

// In the sheet editor the strip follows the texts: Tab reaches it, End chooses the last
// kind, which the sheet keeps.
void ClavierTest::bandeDeLEditeur() {
    TempDir dir;
    Programme p(dir.path());
    p.demarre();
    p.nouvelleBase(dir.file(QStringLiteral("site.zlt")));
    p.lieNouvelleBase(dir.file(QStringLiteral("parc.mkb")));
    p.trigger(QStringLiteral("MenuM_NouveauFeuille"));
    M_Form* editeur = p.feuilles().m_Form();
    QVERIFY(editeur && editeur->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), editeur);
    editeur->findChild<QLineEdit*>(QStringLiteral("NomText"))->setFocus();
    BandeIconesWidget* bande = tabulationJusquABande(editeur);
    QVERIFY2(bande, "Tab reaches the strip");
    QTest::keyClick(bande, Qt::Key_End);
    QCOMPARE(tagBande(editeur), QStringLiteral("9"));
    QVERIFY(bande->panneau(9)->choisi());
    QTest::keyClick(bande, Qt::Key_Home);
    QTest::keyClick(bande, Qt::Key_Right);
    QCOMPARE(tagBande(editeur), QStringLiteral("1"));
    QCOMPARE(p.feuilles().saisie().M_Form().ScrollListe, 1);
    p.ui.answer(IDYES); // the kind chosen is thrown away
    editeur->findChild<QPushButton*>(QStringLiteral("AnnulerComm"))->click();
    QVERIFY(!editeur->isVisible());
}

void ClavierTest::clavierRenduApresUnDialogue_data() {
    QTest::addColumn<bool>("avecPlan");
    QTest::addColumn<bool>("focusPerdu");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("the plan that had it") << true << false << QStringLiteral("MonImage");
    QTest::newRow("no window had it: the active plan")
        << true << true << QStringLiteral("MonImage");
    QTest::newRow("no plan: the main window") << false << true << QString();
}

// After a message box (the real one), the keyboard is back where it was, or on the active
// plan, or on the main window, and the main window is the active one.
void ClavierTest::clavierRenduApresUnDialogue() {
    QFETCH(bool, avecPlan);
    QFETCH(bool, focusPerdu);
    QFETCH(QString, attendu);
    TempDir dir;
    Programme p(dir.path());
    p.demarre();
    p.nouvelleBase(dir.file(QStringLiteral("site.zlt")));
    if (avecPlan) {
        p.nouveauPlan(QStringLiteral("Atelier"));
        p.planCourant()->surface()->setFocus();
    }
    p.main().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &p.main());
    if (focusPerdu)
        QApplication::focusWidget() ? QApplication::focusWidget()->clearFocus() : void();

    QtUi qtUi;
    installUi(&qtUi);
    repond(QStringLiteral("OK"));
    MsgInfo(QStringLiteral("Envoi des données à imprimer terminé"));
    installUi(&p.ui);
    QTRY_COMPARE(QApplication::activeWindow(), &p.main());
    const auto focus = [] {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    };
    if (!attendu.isEmpty())
        QTRY_COMPARE(focus(), attendu);
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->window(), &p.main());
}

// Right after a modal window, the main window's shortcuts work: Ctrl+P opens the
// preferences, Alt+M the Matériel menu, Ctrl+Q quits.
void ClavierTest::raccourcisAussitot() {
    TempDir dir;
    Programme p(dir.path());
    p.demarre();
    QtUi qtUi;
    installUi(&qtUi);
    repond(QStringLiteral("OK"));
    MsgInfo(QStringLiteral("Bienvenue"));
    QTRY_COMPARE(QApplication::activeWindow(), &p.main());

    QString preferences;
    whenShown<QDialog>(this, [&preferences](QDialog* d) {
        preferences = d->objectName();
        d->reject();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(preferences, QStringLiteral("Preference"));
    QTRY_COMPARE(QApplication::activeWindow(), &p.main());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    QMenu* materiel = p.main().menu(QStringLiteral("MenuMateriel"));
    QTRY_VERIFY(materiel->isVisible());
    QTest::keyClick(materiel, Qt::Key_Escape);
    QTRY_VERIFY(!materiel->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &p.main());

    QSignalSpy fin(&p.main(), &MainForm::termine);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(fin.count(), 1);
    installUi(&p.ui);
}

// Shown by a new workspace or a link, the information window leaves the keyboard to the
// main window (its activation would also turn the icon commands off); asked for from the
// Fenêtre menu, it takes it.
void ClavierTest::informationsSansLeClavier() {
    TempDir dir;
    Programme p(dir.path());
    p.demarre();
    p.nouvelleBase(dir.file(QStringLiteral("site.zlt")));
    p.lieNouvelleBase(dir.file(QStringLiteral("parc.mkb")));
    InfosForm* infos = p.main().infosForm();
    QTRY_VERIFY(infos->isVisible());
    QVERIFY(infos->testAttribute(Qt::WA_ShowWithoutActivating));
    QTRY_COMPARE(QApplication::activeWindow(), &p.main());
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), &p.main());

    p.trigger(QStringLiteral("MenuFenetreInfos"));
    QTRY_COMPARE(QApplication::activeWindow(), infos);
}

QTEST_MAIN(ClavierTest)
#include "clavier_test.moc"
