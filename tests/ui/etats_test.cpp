// The state after an action is right at once: the commands and the count follow the base,
// the plan's list follows a renamed icon, a new plan comes to the front, labels scale with
// the zoom, and the search leaves in view what it shows.

#include "app/planservice.h"
#include "parcscripte.h"
#include "realdialogs.h"
#include "ui/inventory/inventorycommands.h"
#include "ui/inventory/rechercheform.h"
#include "ui/ports/qtui.h"
#include "ui/shell/infosform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>
#include <QtTest>

using namespace zolta;
using zolta::test::Programme;
using Parc = zolta::test::ParcScripte;
using zolta::test::TempDir;
using zolta::test::whenShown;

namespace {

// The dark pixels of an image inside a rectangle: their bounding box.
QRect encre(const QImage& image, const QRect& zone) {
    QRect r;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                r |= QRect(x, y, 1, 1);
    return r;
}

// The text of a label drawn at a zoom with no box around it, as the plan's labels are:
// laid out as at 100 %, scaled as a whole.
QRect encreLibre(const QString& caption, int zoom) {
    QImage image(2400, 1200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(zoom / 100.0, zoom / 100.0);
    const QFont police = PlanSurface::policeLabel();
    p.setFont(police);
    p.setPen(Qt::black);
    const QFontMetrics mesure(police);
    int y = mesure.ascent();
    for (const QString& ligne : caption.split(QLatin1Char('\n'))) {
        p.drawText(0, y, ligne);
        y += mesure.lineSpacing();
    }
    p.end();
    return encre(image, image.rect());
}

} // namespace

class EtatsTest : public QObject {
    Q_OBJECT

private slots:
    void commandesSuiventLaBase();
    void listeSuitLeNomSansNumeros();
    void nouveauPlanDevant();
    void etiquettesALEchelle();
    void rechercheLaisseVoirCeQuElleMontre();
    void dernierFichierDisparuEtBaseSeule();
};

// A sheet made through the new icon's Details in a newly linked base: the count and every
// command that needs a sheet follow at once.
void EtatsTest::commandesSuiventLaBase() {
    Parc p;
    // (Ajouter une Icone is offered as soon as a plan is made.)
    const char* feuilles[] = {"MenuM_ModifierFeuille", "MenuM_ConsulterFeuille",
                              "MenuM_ImprimerFeuille", "MenuM_SupprimerFeuille",
                              "MenuBaseExporterFeuilles"};
    for (const char* nom : feuilles)
        QVERIFY2(!p.actif(nom), nom);
    auto* nombre = p.main().infosForm()->findChild<QLabel*>(QStringLiteral("NbreFeuille"));
    QCOMPARE(nombre->text(), QStringLiteral("0"));

    QVERIFY(p.icone(0,
                    {QStringLiteral("PC-ACCUEIL"), QStringLiteral("SN-4411"),
                     QStringLiteral("10.0.0.21"), QStringLiteral("Tour")},
                    QPoint(600, 600), true) >= 0);
    QCOMPARE(p.app->etat().base.info.iNbFeuille, 1);
    QCOMPARE(nombre->text(), QStringLiteral("1"));
    for (const char* nom : feuilles)
        QVERIFY2(p.actif(nom), nom);
    QVERIFY(p.actif("MenuM_AjouterIcone"));
    QVERIFY(p.actif("MenuM_LierIcone"));
    QVERIFY(p.actif("MenuM_NouveauIcone"));
}

// The plan's list names an icon by its hardware and kind, and follows a renaming.
void EtatsTest::listeSuitLeNomSansNumeros() {
    Parc p;
    const int serveur =
        p.icone(3, {QStringLiteral("SRV-1"), QStringLiteral("S-1")}, QPoint(600, 600));
    p.icone(9, {QStringLiteral("LASER-2"), QStringLiteral("L-2")}, QPoint(2400, 600));
    QComboBox* liste = p.planCourant()->findChild<QComboBox*>(QStringLiteral("ListeM"));
    QStringList entrees;
    for (int i = 0; i < liste->count(); ++i)
        entrees << liste->itemText(i);
    QCOMPARE(entrees, (QStringList{QStringLiteral("LASER-2 - Imprimante"),
                                   QStringLiteral("SRV-1 - Serveur")}));

    // Matériel › Modifier › Icone...: the server gets its real name.
    p.etat().SelectionneIcone(serveur, 3, true);
    p.script = [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("TextNomMateriel"))
            ->setText(QStringLiteral("SRV-FICHIERS"));
        d.findChild<QPushButton*>(QStringLiteral("Valider"))->click();
    };
    p.trigger(QStringLiteral("MenuM_ModifierIcone"));
    p.script = nullptr;
    entrees.clear();
    for (int i = 0; i < liste->count(); ++i)
        entrees << liste->itemText(i);
    QCOMPARE(entrees, (QStringList{QStringLiteral("LASER-2 - Imprimante"),
                                   QStringLiteral("SRV-FICHIERS - Serveur")}));
    QVERIFY(entrees.filter(QRegularExpression(QStringLiteral("\\d\\.\\d"))).isEmpty());
}

// Plan › Nouveau... while another plan's window is maximised: the new plan is the window in
// front, once the real title prompt has closed and the keyboard has come back.
void EtatsTest::nouveauPlanDevant() {
    Parc p;
    QMdiArea* mdi = p.plans().mdiArea();
    p.plans().fenetre(0)->showMaximized();
    p.planCourant()->surface()->setFocus();
    QCoreApplication::processEvents();
    QtUi qtUi;
    installUi(&qtUi);
    whenShown<QDialog>(this, [](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("TextReponse"))->setText(QStringLiteral("Étage"));
        d->findChild<QPushButton*>(QStringLiteral("Oui"))->click();
    });
    p.trigger(QStringLiteral("MenuPlanNouveau"));
    installUi(&p.ui);
    QTest::qWait(100);
    PlanWindow* etage = p.plans().fenetre(1);
    QVERIFY(etage && etage->isVisible());
    QCOMPARE(mdi->activeSubWindow(), etage);
    QCOMPARE(mdi->subWindowList(QMdiArea::StackingOrder).last(), etage);
    const QRect visible = mdi->viewport()->rect();
    QVERIFY(visible.intersects(etage->geometry()));
    // Nothing of the maximised plan lies over it.
    PlanWindow* rez = p.plans().fenetre(0);
    QVERIFY(!rez->isVisible() || !rez->isMaximized() ||
            mdi->subWindowList(QMdiArea::StackingOrder).indexOf(rez) <
                mdi->subWindowList(QMdiArea::StackingOrder).indexOf(etage));
    QCOMPARE(p.etat().iIdPlan(), 1);
}

// From 25 to 400 %, a label is laid out as at 100 % and scaled with its icon: its four
// lines fit its box, none cut at the bottom or on the right.
void EtatsTest::etiquettesALEchelle() {
    Parc p;
    const int n = p.icone(0,
                          {QStringLiteral("POSTE-COMPTABILITÉ-GÉNÉRALE"), QStringLiteral("SN-4411"),
                           QStringLiteral("10.0.0.21"), QStringLiteral("Tour gjpqy")},
                          QPoint(600, 600));
    QVERIFY(n >= 0);
    PlanForm* form = p.planCourant();
    PlanSurface* surface = form->surface();
    const int label = p.etat().planCourant()->icone(n)->label;
    const QString caption = p.etat().planCourant()->label(label)->caption;
    p.etat().DeselectionneTout();
    p.plans().fenetre(0)->showMaximized();
    const QRect aCent = surface->rectLabel(label);
    for (int zoom : {25, 50, 125, 150, 200, 300, 400}) {
        p.app->planService().setZoom(0, zoom);
        QCoreApplication::processEvents();
        const QRect r = surface->rectLabel(label);
        QVERIFY2(qAbs(r.width() - aCent.width() * zoom / 100) <= 2,
                 qPrintable(QString::number(zoom)));
        QVERIFY2(qAbs(r.height() - aCent.height() * zoom / 100) <= 2,
                 qPrintable(QString::number(zoom)));
        if (zoom < 100)
            continue;
        // The text drawn freely at that size is drawn whole in the box, but for the faint
        // edge of a descender's last pixel: nothing cut.
        const QImage image = surface->grab(r.adjusted(0, 0, 3, 3)).toImage();
        const QRect dessine = encre(image, image.rect());
        const QRect libre = encreLibre(caption, zoom);
        QVERIFY2(dessine.contains(libre.adjusted(0, 0, -1, -1)) && libre.contains(dessine),
                 qPrintable(QStringLiteral("%1 %: %2,%3 %4x%5 pour %6x%7")
                                .arg(zoom)
                                .arg(dessine.x())
                                .arg(dessine.y())
                                .arg(dessine.width())
                                .arg(dessine.height())
                                .arg(libre.width())
                                .arg(libre.height())));
    }
}

// Opening a result of the search brings the plan to the front with the icon in view, and
// the search window moves aside from it; a plan's title is a result too.
void EtatsTest::rechercheLaisseVoirCeQuElleMontre() {
    Parc p;
    p.nouveauPlan(QStringLiteral("Salle des serveurs"));
    p.plans().mdiArea()->setActiveSubWindow(p.plans().fenetre(0));
    const int tableau = p.icone(
        4, {QStringLiteral("Tableau Électricité"), QStringLiteral("TGBT-2")}, QPoint(1500, 1500));
    p.plans().mdiArea()->setActiveSubWindow(p.plans().fenetre(1));
    QCOMPARE(p.etat().iIdPlan(), 1);

    p.trigger(QStringLiteral("MenuM_Rechercher"));
    RechercheForm* r = p.fenetres->inventaire().recherche();
    QVERIFY(r && r->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(r));
    r->resize(360, 240);
    QTest::keyClicks(r->champ(), QStringLiteral("electricite"));
    QCOMPARE(r->liste()->model()->rowCount(), 1);
    // The user left the window right over the icon.
    const QRect zone = p.plans().zoneVisible(0, tableau);
    r->move(zone.center() - QPoint(180, 120));
    QCoreApplication::processEvents();
    QVERIFY(r->frameGeometry().intersects(zone));
    r->findChild<QPushButton*>(QStringLiteral("OuvrirComm"))->click();
    QCOMPARE(p.etat().iIdPlan(), 0);
    QCOMPARE(p.etat().iIconeChoisie(), tableau);
    QCOMPARE(p.plans().mdiArea()->activeSubWindow(), p.plans().fenetre(0));
    QTRY_VERIFY(!r->frameGeometry().intersects(p.plans().zoneVisible(0, tableau)));
    QVERIFY(r->isVisible());

    // "serveurs" finds the plan's title; opening it brings that plan forward.
    r->champ()->clear();
    QTest::keyClicks(r->champ(), QStringLiteral("serveurs"));
    const QAbstractItemModel* m = r->liste()->model();
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("Plan « Salle des serveurs »"));
    QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("Titre du plan"));
    r->liste()->setCurrentIndex(m->index(0, 0));
    QTest::keyClick(r->liste(), Qt::Key_Return);
    QCOMPARE(p.etat().iIdPlan(), 1);
    QCOMPARE(p.plans().mdiArea()->activeSubWindow(), p.plans().fenetre(1));
}

// A base opened alone and quit unsaved opens alone again at the next start; a last file
// that is gone is said once, in the real box, and the next start says nothing more.
void EtatsTest::dernierFichierDisparuEtBaseSeule() {
    TempDir dir;
    const QString base = dir.file(QStringLiteral("Parc.mkb"));
    QVERIFY(QFile::copy(QStringLiteral(TEST_DATA_DIR) + QStringLiteral("/planui/parc.mkb"), base));
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    {
        Programme p(dir.path());
        p.demarre();
        p.ui.openFile(base);
        p.trigger(QStringLiteral("MenuBaseOuvrir"));
        QCOMPARE(p.app->etat().travail.sNomBaseM, base);
        p.trigger(QStringLiteral("MenuBaseQuitter"));
        QVERIFY(p.ui.messages().empty());
    }
    QVERIFY(!QFile::exists(dir.file(QStringLiteral("Parc.zlt"))));
    {
        Programme p(dir.path());
        p.demarre();
        QCOMPARE(p.app->etat().travail.sNomBaseM, base);
        QVERIFY(p.ui.messages().empty());
        p.trigger(QStringLiteral("MenuBaseQuitter"));
    }

    QFile::remove(base);
    for (const bool premiere : {true, false}) {
        Programme p(dir.path());
        QtUi qtUi;
        installUi(&qtUi);
        QString texte;
        QObject contexte;
        whenShown<QMessageBox>(&contexte, [&texte](QMessageBox* box) {
            texte = box->text();
            box->buttons().front()->click();
        });
        p.demarre();
        QCoreApplication::processEvents();
        installUi(&p.ui);
        QCOMPARE(texte, premiere ? QStringLiteral("La dernière base ouverte, <") + base +
                                       QStringLiteral(">, est introuvable : Zolta Micro démarre "
                                                      "sans base et ne cherchera plus à la "
                                                      "rouvrir.")
                                 : QString());
        QVERIFY(p.app->etat().travail.sNomBaseZolta.isEmpty());
        p.trigger(QStringLiteral("MenuBaseQuitter"));
    }
}

QTEST_MAIN(EtatsTest)
#include "etats_test.moc"
