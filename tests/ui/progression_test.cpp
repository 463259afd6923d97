// The progress window of a long read as a user meets it: the real dialog over the real
// main window, its percentage, and its Annuler button, which leaves the open workspace.

#include "shell.h"
#include "support/grandebase.h"
#include "ui/ports/qtui.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

class ProgressionTest : public QObject {
    Q_OBJECT

private slots:
    void annulerLaLectureGardeLEspaceOuvert();
    void fenetreDessousFermeeEnCours();
};

// The window under the progress window closes while the work runs (and takes its child
// along): the progress goes on in a new window instead of reaching the deleted one.
void ProgressionTest::fenetreDessousFermeeEnCours() {
    QtUi qtUi;
    qtUi.setProgressDelay(0);
    auto* dessous = new QDialog;
    dessous->setWindowModality(Qt::ApplicationModal);
    dessous->show();
    QVERIFY(QTest::qWaitForWindowExposed(dessous));
    qtUi.beginProgress(QStringLiteral("Lecture de la base Matériel..."), false);
    QVERIFY(qtUi.progress(10));
    QPointer<QProgressDialog> premiere = qtUi.progressDialog();
    QVERIFY(premiere);
    QCOMPARE(premiere->parentWidget(), dessous);
    delete dessous;
    QVERIFY(!premiere);
    QVERIFY(qtUi.progress(50));
    QVERIFY(qtUi.progressDialog());
    QCOMPARE(qtUi.progressDialog()->value(), 50);
    qtUi.endProgress();
    QVERIFY(!qtUi.progressDialog());
}

void ProgressionTest::annulerLaLectureGardeLEspaceOuvert() {
    Shell shell;
    shell.show();
    const QString site = shell.dir.write(
        QStringLiteral("Site.zlt"),
        "[Infos "
        "Plans]\r\nDataPlan=\r\nNbPlan=1\r\n[Plan0]\r\nNomPlan=Atelier\r\nNbIconePlan=0\r\n");
    shell.ui.openFile(site);
    shell.trigger(QStringLiteral("MenuBaseOuvrir"));
    const QString grande = shell.dir.write(QStringLiteral("Grande.mkb"), texteGrandeBase(20000));
    const QString autre = shell.dir.write(QStringLiteral("Autre.zlt"),
                                          "[Infos Plans]\r\nDataPlan=" + grande.toUtf8() +
                                              "\r\nNbPlan=1\r\n[Plan0]\r\nNomPlan=Etage\r\n"
                                              "NbIconePlan=0\r\n");

    QtUi qtUi;
    qtUi.setProgressDelay(0);
    installUi(&qtUi);
    QString texte;
    int pourcent = -1;
    bool annulable = false;
    // The work runs on between two looks at the window: the events are handled each time
    // its percentage moves.
    QTimer utilisateur;
    QObject::connect(&utilisateur, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!d || pourcent >= 0)
            return;
        texte = d->findChild<QLabel*>()->text();
        auto* annuler = d->findChild<QPushButton*>(QStringLiteral("AnnulerComm"));
        annulable = annuler && annuler->isVisible();
        // Some of the work shows before it is stopped.
        if (d->value() < 5)
            return;
        pourcent = d->value();
        if (annuler)
            annuler->click();
    });
    utilisateur.start(0);
    shell.app->OuvreFichierDemande(autre);
    installUi(&shell.ui);

    QCOMPARE(texte, QStringLiteral("Lecture de la base Matériel Grande.mkb..."));
    QVERIFY(annulable);
    QVERIFY2(pourcent >= 5 && pourcent < 100, qPrintable(QString::number(pourcent)));
    QVERIFY(!qtUi.progressDialog());
    const AppState& e = shell.app->etat();
    QCOMPARE(e.travail.sNomBaseZolta, site);
    QCOMPARE(e.plans.iNbrePlan(), 1);
    QCOMPARE(e.plans.plan(0)->titre(), QStringLiteral("Atelier"));
    QVERIFY(e.travail.sNomBaseM.isEmpty());
    QCOMPARE(e.base.info.iNbFeuille, 0);
    QCOMPARE(e.iModifie(), 0);
}

QTEST_MAIN(ProgressionTest)
#include "progression_test.moc"
