// The first day of a new user, as one road through the real windows and the real Qt
// dialogs: no settings yet, a new workspace, a plan with a picture sized on it, an icon
// beyond the default surface, a new hardware base typed in the link dialog, a sheet made
// from the icon's Details, Sauver, Quitter; then the program again, and everything back
// and in view.

#include "programme.h"
#include "realdialogs.h"

#include "core/messages.h"
#include "materiel/basem.h"
#include "plans/etatplans.h"
#include "ui/ports/qtui.h"
#include "ui/sheets/m_form.h"
#include "ui/shell/infosform.h"
#include "ui/shell/translation.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

namespace {

const QString Donnees = QStringLiteral(TEST_DATA_DIR);

void repondTexte(QObject* contexte, const QString& texte) {
    whenShown<QDialog>(contexte, [texte](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("TextReponse"))->setText(texte);
        d->findChild<QPushButton*>(QStringLiteral("Oui"))->click();
    });
}

// A press and release of the left button on the plan's surface, at a point in twips.
void clicSurface(PlanSurface* surface, QPoint twips) {
    const QPointF p(twips.x() / 15.0, twips.y() / 15.0);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, p, surface->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &e);
    }
}

void doubleClicSurface(PlanSurface* surface, QPoint twips) {
    const QPointF p(twips.x() / 15.0, twips.y() / 15.0);
    QMouseEvent e(QEvent::MouseButtonDblClick, p, surface->mapToGlobal(p), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &e);
}

} // namespace

class PremierJourTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's own texts in French, as the program shows them.
    void initTestCase() { loadFrenchTranslation(*qApp); }
    void premierJour();
};

void PremierJourTest::premierJour() {
    TempDir dir;
    const QString programme = dir.file(QStringLiteral("programme"));
    const QString parc = dir.file(QStringLiteral("parc"));
    QDir().mkpath(programme);
    QDir().mkpath(parc);
    const QString captures =
        qEnvironmentVariableIsSet("ZOLTA_SCREENSHOTS")
            ? QDir(Donnees + QStringLiteral("/../../docs/screenshots")).absolutePath()
            : QString();
    // The site's picture: 1350 x 825 pixels, larger than the default surface.
    QImage image(1350, 825, QImage::Format_RGB32);
    image.fill(QColor(235, 240, 230));
    {
        QPainter peintre(&image);
        peintre.setPen(QPen(QColor(110, 100, 80), 5));
        peintre.drawRect(8, 8, 1334, 809);
        peintre.drawLine(700, 8, 700, 500);
        peintre.drawLine(8, 500, 1342, 500);
    }
    const QString photo = dir.file(QStringLiteral("parc/rez-de-chaussee.png"));
    QVERIFY(image.save(photo));
    const QString espace = parc + QStringLiteral("/Site.zlt");
    const QString base = parc + QStringLiteral("/Parc.mkb");
    const QPoint loin(16500, 9000); // beyond the default 11800 x 7500 twips

    {
        QVERIFY(!QFile::exists(programme + QStringLiteral("/Zolta32.ini")));
        Programme p(programme);
        QtUi qtUi;
        qtUi.setDossierDepart([&p] { return p.app->sDossierDialogues(); });
        qtUi.setHelpPanel(p.main().panelAide());
        installUi(&qtUi);
        p.demarre();

        // Base › Nouvelle...
        choisitFichier(this, espace);
        p.trigger(QStringLiteral("MenuBaseNouvelle"));
        QCOMPARE(p.app->etat().travail.sNomBaseZolta, espace);

        // Plan › Nouveau..., its picture, sized on it.
        repondTexte(this, QStringLiteral("Rez-de-chaussée"));
        p.trigger(QStringLiteral("MenuPlanNouveau"));
        QVERIFY(p.planCourant());
        choisitFichier(this, photo);
        p.trigger(QStringLiteral("MenuPlanImage"));
        QCOMPARE(p.planCourant()->plan()->sFondPlan(), photo);
        p.trigger(QStringLiteral("MenuPlanFondAuto"));
        QVERIFY(p.action(QStringLiteral("MenuPlanFondAuto"))->isChecked());

        // Matériel › Nouvelle › Icone..., far on the picture.
        clicSurface(p.planCourant()->surface(), loin);
        whenShown<QDialog>(this, [](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("TextNomMateriel"))
                ->setText(QStringLiteral("ACCUEIL-1"));
            d->findChild<QLineEdit*>(QStringLiteral("TextNumSerie"))
                ->setText(QStringLiteral("A17"));
            d->findChild<QCheckBox*>(QStringLiteral("CheckInfos"))->setChecked(true);
            d->findChild<QPushButton*>(QStringLiteral("Valider"))->click();
        });
        p.trigger(QStringLiteral("MenuM_NouveauIcone"));
        QCOMPARE(p.app->etat().plans.iNbreIcones(), 1);

        // Base › Lier une base › Matériel... with a new name.
        QString titreLien;
        // Typed as a user does: the dialog opens in the workspace's folder.
        choisitFichier(this, QStringLiteral("Parc"), &titreLien,
                       captures.isEmpty()
                           ? QString()
                           : captures + QStringLiteral("/premier-jour-lier-base.png"));
        p.trigger(QStringLiteral("MenuBaseLierM"));
        QCOMPARE(titreLien, QStringLiteral("Lier ou Créer une Base Matériel micro."));
        QCOMPARE(p.app->etat().travail.sNomBaseM, base);

        // The icon's Details make the base's first sheet, and link the icon to it.
        bool editeurVu = false;
        whenShown<QDialog>(this, [&p, &editeurVu](QDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("Details"))->click();
            M_Form* editeur = p.feuilles().m_Form();
            editeurVu = editeur && editeur->isVisible() &&
                        editeur->findChild<QLineEdit*>(QStringLiteral("NomText"))->text() ==
                            QStringLiteral("ACCUEIL-1");
            if (editeur) {
                editeur->findChild<QLineEdit*>(QStringLiteral("DepartementText"))
                    ->setText(QStringLiteral("Accueil"));
                editeur->findChild<QPushButton*>(QStringLiteral("EnregistrerComm"))->click();
            }
            d->findChild<QPushButton*>(QStringLiteral("Valider"))->click();
        });
        const Plan::Icone* icone = p.planCourant()->plan()->icone(0);
        doubleClicSurface(p.planCourant()->surface(), QPoint(icone->left + 240, icone->top + 240));
        QTRY_VERIFY(editeurVu);
        QTRY_COMPARE(p.planCourant()->plan()->GrilleMateriel().cell(0, Plan::ColonneFeuille),
                     QStringLiteral("1"));
        QCOMPARE(p.app->etat().base.info.iNbFeuille, 1);

        // Base › Sauver, then Quitter: nothing left to ask.
        p.trigger(QStringLiteral("MenuBaseSauver"));
        QCOMPARE(p.app->etat().iModifie(), 0);
        QSignalSpy fin(&p.main(), &MainForm::termine);
        p.trigger(QStringLiteral("MenuBaseQuitter"));
        QCOMPARE(fin.count(), 1);
        installUi(&p.ui);
        QVERIFY(p.ui.messages().empty());
    }
    QVERIFY(QFile::exists(programme + QStringLiteral("/Zolta32.ini")));
    QVERIFY(TempDir::read(base).startsWith("BASE_M\r\n"));

    // The next day: the program opens the workspace again, and every piece is there.
    Programme p(programme);
    QtUi qtUi;
    installUi(&qtUi);
    p.demarre();
    installUi(&p.ui);
    QCOMPARE(p.app->etat().travail.sNomBaseZolta, espace);
    QCOMPARE(p.app->etat().travail.sNomBaseM, base);
    QCOMPARE(p.app->etat().base.info.iNbFeuille, 1);
    InfosForm* infos = p.main().infosForm();
    QCOMPARE(infos->findChild<QLabel*>(QStringLiteral("NomBase"))->text(),
             QStringLiteral("PARC.MKB"));
    PlanForm* plan = p.plans().planForm(0);
    QVERIFY(plan && plan->isVisible());
    QCOMPARE(p.plans().fenetre(0)->windowTitle(), QStringLiteral("Rez-de-chaussée"));
    p.plans().mdiArea()->setActiveSubWindow(p.plans().fenetre(0));
    QVERIFY(p.action(QStringLiteral("MenuPlanFondAuto"))->isChecked());
    PlanSurface* surface = plan->findChild<PlanSurface*>(QStringLiteral("MonImage"));
    QCOMPARE(surface->image().size(), image.size());
    QCOMPARE(surface->size(), image.size());
    const Plan& reouvert = *plan->plan();
    QCOMPARE(reouvert.nombreIcones(), 1);
    QCOMPARE(QPoint(reouvert.icone(0)->left, reouvert.icone(0)->top), loin);
    QCOMPARE(reouvert.GrilleMateriel().cell(0, Plan::ColonneFeuille), QStringLiteral("1"));
    const Plan::Label* label = reouvert.label(reouvert.icone(0)->label);
    QVERIFY(label && label->visible);
    QCOMPARE(label->caption.section(QLatin1Char('\n'), 0, 1), QStringLiteral("ACCUEIL-1\nA17"));
    QVERIFY(surface->rect().contains(surface->rectIcone(0)));
    QVERIFY(surface->rect().contains(surface->rectLabel(label->numero)));
    QVERIFY(plan->findChild<QScrollBar*>(QStringLiteral("ScrollPlanH"))->isEnabled());
    QVERIFY(p.ui.messages().empty());
    if (!captures.isEmpty()) {
        p.main().resize(1240, 900);
        p.plans().fenetre(0)->setGeometry(0, 0, 1200, 720);
        plan->scrollPlanH()->setValue(10);
        plan->scrollPlanV()->setValue(10);
        QCoreApplication::processEvents();
        QVERIFY(p.main().grab().save(captures + QStringLiteral("/premier-jour-rouvert.png")));
    }
}

QTEST_MAIN(PremierJourTest)
#include "premierjour_test.moc"
