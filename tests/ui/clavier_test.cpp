// The program used from the keyboard: the kind strips, the keyboard given back after a
// modal window, the information window that never takes it, Enter on the button reached
// with Tab, the sheet editor opening on the name, icons moved and placed without the mouse.

#include "programme.h"
#include "realdialogs.h"

#include "core/messages.h"
#include "plans/etatplans.h"
#include "plans/planlayout.h"
#include "ui/ports/qtui.h"
#include "ui/sheets/m_form.h"
#include "ui/shell/infosform.h"
#include "ui/widgets/bandeiconeswidget.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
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

// Tab until the widget of that name has the keyboard (at most once round the window).
bool tabulationJusqua(const QString& nom) {
    for (int i = 0; i < 40; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return false;
        if (focus->objectName() == nom)
            return true;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return false;
}

// The new-hardware dialog filled from the keyboard: the name typed where the dialog opens,
// Tab to the serial number typed too, Enter there (which must not save), then Tab to
// Enregistrer and Enter. A dialog still open after that is cancelled.
void saisitMaterielAuClavier(QObject* contexte, const QString& nom, bool* enregistre) {
    whenShown<QDialog>(contexte, [nom, enregistre](QDialog* d) {
        *enregistre = false;
        const auto fin = qScopeGuard([d] {
            if (d->isVisible())
                d->reject();
        });
        if (!QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }))
            return;
        QTest::keyClicks(QApplication::focusWidget(), nom);
        if (!tabulationJusqua(QStringLiteral("TextNumSerie")))
            return;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SN-4411"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (!d->isVisible() || !tabulationJusqua(QStringLiteral("Valider")))
            return;
        auto* valider = d->findChild<QPushButton*>(QStringLiteral("Valider"));
        if (valider->text() != QStringLiteral("Enregistrer"))
            return;
        QTest::keyClick(valider, Qt::Key_Return);
        *enregistre = !d->isVisible();
    });
}

// A new workspace and its plan "Atelier", made as the program's windows make them.
void ouvreAtelier(Programme& p, const TempDir& dir) {
    p.demarre();
    p.nouvelleBase(dir.file(QStringLiteral("site.zlt")));
    p.nouveauPlan(QStringLiteral("Atelier"));
}

// Matériel › Nouvelle › Icone, its dialog filled from the keyboard: true when it saved.
bool iconeAuClavier(QObject* contexte, Programme& p, const QString& nom) {
    bool enregistre = false;
    saisitMaterielAuClavier(contexte, nom, &enregistre);
    p.trigger(QStringLiteral("MenuM_NouveauIcone"));
    return enregistre;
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
    void entreeSurLeBoutonChoisi();
    void editeurSurLeNom();
    void flechesDeplacentUneIcone();
    void nouvelleIconeAuMilieuDeLaVue();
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

// Enter presses the button Tab reached: Enregistrer of the new-hardware dialog makes the
// icon, while Enter in a field saves nothing; in a message box of the program, Enter
// presses the button that has the keyboard, not the default one.
void ClavierTest::entreeSurLeBoutonChoisi() {
    TempDir dir;
    Programme p(dir.path());
    ouvreAtelier(p, dir);
    QVERIFY(iconeAuClavier(this, p, QStringLiteral("Poste d'accueil")));
    const Plan* plan = p.app->etat().plans.planCourant();
    QCOMPARE(plan->nombreIcones(), 1);
    QCOMPARE(plan->label(plan->icone(0)->label)->caption.section(u'\n', 0, 0),
             QStringLiteral("Poste d'accueil"));

    QtUi qtUi;
    installUi(&qtUi);
    whenShown<QMessageBox>(this, [](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("&Non"))
                b->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    const int reponse = MsgQuestion(QStringLiteral("Supprimer la feuille de Poste d'accueil ?"));
    installUi(&p.ui);
    QCOMPARE(reponse, IDNO);
}

// Nouvelle › Feuille opens the editor on Nom, the second time as the first, wherever the
// keyboard was left.
void ClavierTest::editeurSurLeNom() {
    TempDir dir;
    Programme p(dir.path());
    p.demarre();
    p.nouvelleBase(dir.file(QStringLiteral("site.zlt")));
    p.lieNouvelleBase(dir.file(QStringLiteral("parc.mkb")));
    for (int fois = 0; fois < 2; ++fois) {
        p.trigger(QStringLiteral("MenuM_NouveauFeuille"));
        M_Form* editeur = p.feuilles().m_Form();
        QVERIFY(editeur && editeur->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), editeur);
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("NomText"));
        QVERIFY(tabulationJusqua(QStringLiteral("AnnulerComm")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!editeur->isVisible());
    }
}

// With an icon chosen by Tab on the plan, an arrow moves it a step of the grid and Shift
// with an arrow one pixel; the label follows. The presses make one edit, which Plan ›
// Annuler puts back whole, and the workspace is as it was saved.
void ClavierTest::flechesDeplacentUneIcone() {
    TempDir dir;
    Programme p(dir.path());
    ouvreAtelier(p, dir);
    QVERIFY(iconeAuClavier(this, p, QStringLiteral("SRV-1")));
    p.trigger(QStringLiteral("MenuBaseSauver"));
    QCOMPARE(p.app->etat().iModifie(), 0);

    const Plan* plan = p.app->etat().plans.planCourant();
    const Plan::Icone& icone = *plan->icone(0);
    const QPoint depart(icone.left, icone.top);
    PlanSurface* surface = p.planCourant()->surface();
    surface->setFocus();
    QTest::keyClick(surface, Qt::Key_Tab);
    QCOMPARE(p.app->etat().plans.iIconeChoisie(), 0);
    QTest::keyClick(surface, Qt::Key_Right);
    QTest::keyClick(surface, Qt::Key_Right);
    QTest::keyClick(surface, Qt::Key_Down, Qt::ShiftModifier);
    const QPoint arrivee(iPositionClavier(iPositionClavier(depart.x(), 1), 1), depart.y() + 15);
    QCOMPARE(QPoint(icone.left, icone.top), arrivee);
    QCOMPARE(plan->label(icone.label)->left, arrivee.x() + Plan::LargeurIcone + 1);
    QCOMPARE(p.planCourant()->zoneCoordonnee()->text(),
             QStringLiteral("%1,%2 ").arg(arrivee.x()).arg(arrivee.y()));
    QCOMPARE(p.app->etat().iModifie(), 1);
    QCOMPARE(p.action(QStringLiteral("MenuPlanAnnuler"))->text(),
             QStringLiteral("&Annuler le déplacement de l'icone"));

    p.trigger(QStringLiteral("MenuPlanAnnuler"));
    QCOMPARE(QPoint(icone.left, icone.top), depart);
    QCOMPARE(p.app->etat().iModifie(), 0);
    // The three presses were one edit: before them, the icon's creation.
    QCOMPARE(p.action(QStringLiteral("MenuPlanAnnuler"))->text(),
             QStringLiteral("&Annuler la création de l'icone"));
}

// Without the mouse, Nouvelle › Icone places the icon in the middle of the part of the plan
// in view, the plan scrolled as it is.
void ClavierTest::nouvelleIconeAuMilieuDeLaVue() {
    TempDir dir;
    Programme p(dir.path());
    ouvreAtelier(p, dir);
    PlanForm* form = p.planCourant();
    form->scrollPlanH()->setValue(6);
    form->scrollPlanV()->setValue(4);
    form->surface()->setFocus();
    QTRY_VERIFY(form->surface()->hasFocus());
    const QRect vue = form->partieVisible();
    QVERIFY(vue.left() > 0 && vue.top() > 0);

    bool enregistre = false;
    saisitMaterielAuClavier(this, QStringLiteral("Imprimante du 2e"), &enregistre);
    QTest::keyClick(form->surface(), Qt::Key_M, Qt::AltModifier);
    QMenu* materiel = p.main().menu(QStringLiteral("MenuMateriel"));
    QTRY_VERIFY(materiel->isVisible());
    QTest::keyClick(materiel, Qt::Key_N);
    QMenu* nouvelle = p.main().menu(QStringLiteral("MenuMaterielNouveau"));
    QTRY_VERIFY(nouvelle->isVisible());
    QTest::keyClick(nouvelle, Qt::Key_I);
    QTRY_VERIFY(enregistre);
    const Plan::Icone& icone = *p.app->etat().plans.planCourant()->icone(0);
    QCOMPARE(QPoint(icone.left, icone.top),
             QPoint(vue.left() + (vue.width() - Plan::LargeurIcone) / 2,
                    vue.top() + (vue.height() - Plan::HauteurIcone) / 2));
}

QTEST_MAIN(ClavierTest)
#include "clavier_test.moc"
