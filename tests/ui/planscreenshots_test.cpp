// Pictures of the plan windows for the documentation, written to docs/screenshots when
// ZOLTA_SCREENSHOTS is set (skipped otherwise, so that a test run changes no file).

#include "shell.h"

#include "app/planservice.h"
#include "core/messages.h"
#include "plans/etatplans.h"
#include "ui/plans/consultericone.h"
#include "ui/plans/plancommands.h"
#include "ui/plans/planform.h"
#include "ui/plans/plansurface.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

namespace {

// The build's test-data folder. Both the fixture files and the default screenshot folder are found
// relative to it.
const QString Donnees = QStringLiteral(TEST_DATA_DIR);

// One icon to place. `type` selects the dialog's ChoixMateriel(type) widget, the three strings
// fill its text fields, and `place` is clicked on the surface before the new-icon command.
struct Materiel {
    int type;
    const char* nom;
    const char* serie;
    const char* reseau;
    // `clic` divides by 15, so {600, 1200} lands at pixel (40, 80) on the surface.
    QPoint place; // twips
};

// A floor of offices, a meeting room and a server room (the picture etage.wmf).
const Materiel Parc[] = {
    {0, "COMPTA-1", "A123", "NOEUD-7", {600, 1200}},
    {0, "COMPTA-2", "A124", "NOEUD-8", {2850, 1200}},
    {4, "CAO-1", "W77", "NOEUD-11", {5100, 1200}},
    {6, "PAO-MAC", "M12", "NOEUD-12", {7350, 1200}},
    {1, "ACCUEIL", "T3", "NOEUD-3", {9600, 1200}},
    {9, "LASER-1", "L1", "NOEUD-20", {600, 3000}},
    {8, "PORTABLE", "P9", "NOEUD-21", {3000, 3000}},
    {2, "MINI-1", "N2", "NOEUD-30", {5700, 3000}},
    {7, "CONSOLE", "C1", "NOEUD-31", {4950, 4500}},
    {3, "SRV-2", "S9", "NOEUD-9", {9150, 4300}},
    {5, "CALCUL", "K5", "NOEUD-40", {9150, 5700}},
    {9, "TRACEUR", "L2", "NOEUD-22", {600, 5700}},
};

struct Captures : Shell {
    // Points either at the form's own PlanCommands or at the one held by `propres`, which is
    // created only when the form has none.
    PlanCommands* plans = nullptr;
    std::unique_ptr<PlanCommands> propres;
    // Run on every launched dialog while it is shown. When it is empty, the dialog is hidden again
    // with whatever result it already has.
    std::function<void(QDialog&)> script;
    QString dossier;

    Captures() {
        // A folder named by ZOLTA_SCREENSHOTS (the pictures at another scale factor), or
        // the documentation's.
        const QString demande = qEnvironmentVariable("ZOLTA_SCREENSHOTS");
        // Only a value containing '/' is taken as a folder. Any other non-empty value keeps
        // docs/screenshots, two levels above the test data.
        dossier = demande.contains(QLatin1Char('/'))
                      ? QDir(demande).absolutePath()
                      : QDir(Donnees + QStringLiteral("/../../docs/screenshots")).absolutePath();
        // Creates the folder first so the saves in `enregistre` cannot fail because the folder is
        // missing.
        QDir().mkpath(dossier);
        plans = form->findChild<PlanCommands*>();
        if (!plans) {
            propres = std::make_unique<PlanCommands>(form->mdiArea(), *app);
            propres->installe(*form);
            plans = propres.get();
        }
        // Events are processed before the script runs so the dialog is laid out before it is
        // grabbed. The launcher returns whatever result the script's button click left.
        plans->setLanceDialogue([this](QDialog& d) {
            d.show();
            QCoreApplication::processEvents();
            if (script)
                script(d);
            const int r = d.result();
            d.hide();
            return r;
        });
        // A fixed size makes every run produce pictures with the same dimensions.
        form->resize(1000, 720);
        show();
    }
    void enregistre(QWidget* w, const QString& nom) {
        QCoreApplication::processEvents();
        // If the save fails, QVERIFY marks the test as failed and returns from this helper only.
        QVERIFY(w->grab().save(dossier + QLatin1Char('/') + nom));
    }
    void clic(QPoint twips, Qt::MouseButton b = Qt::LeftButton) {
        PlanSurface* s = plans->planCourant()->surface();
        // This assumes a zoom of 100 %, at 15 twips a pixel. For example, the server click (9390,
        // 4540) becomes (626, 302.67).
        const QPointF p(twips.x() / 15.0, twips.y() / 15.0);
        QMouseEvent press(QEvent::MouseButtonPress, p, s->mapToGlobal(p), b, b, Qt::NoModifier);
        QCoreApplication::sendEvent(s, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, s->mapToGlobal(p), b, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(s, &release);
    }
};

} // namespace

class PlanScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    void captures();
};

void PlanScreenshotsTest::captures() {
    // Without the variable the test is skipped, so an ordinary test run writes no pictures.
    if (qEnvironmentVariableIsEmpty("ZOLTA_SCREENSHOTS"))
        QSKIP("ZOLTA_SCREENSHOTS is not set");
    Captures c;
    // Each `ui` call queues the answer for the next command's file or text prompt, so it has to
    // come just before the trigger that asks for it.
    c.ui.saveFile(c.dir.file(QStringLiteral("site.zlt")));
    c.trigger(QStringLiteral("MenuBaseNouvelle"));
    const QString base = c.dir.file(QStringLiteral("parc.mkb"));
    QFile::copy(Donnees + QStringLiteral("/planui/parc.mkb"), base);
    c.ui.openFile(base);
    c.trigger(QStringLiteral("MenuBaseLierM"));
    c.ui.prompt(true, QStringLiteral("Premier étage"));
    c.trigger(QStringLiteral("MenuPlanNouveau"));
    c.ui.openFile(Donnees + QStringLiteral("/pictures/etage.wmf"));
    c.trigger(QStringLiteral("MenuPlanImage"));
    PlanWindow* fenetre = c.plans->fenetre(0);
    fenetre->setGeometry(10, 10, 940, 540);

    // Only the first hardware dialog is saved as a picture; the other eleven are just filled in.
    bool premiere = true;
    for (const Materiel& m : Parc) {
        c.clic(m.place);
        // The lambda captures `m` by reference. This works because `trigger` runs the dialog
        // before the loop moves on to the next item.
        c.script = [&](QDialog& d) {
            QTest::mouseClick(
                d.findChild<QWidget*>(QStringLiteral("ChoixMateriel(%1)").arg(m.type)),
                Qt::LeftButton);
            d.findChild<QLineEdit*>(QStringLiteral("TextNomMateriel"))
                ->setText(QString::fromUtf8(m.nom));
            d.findChild<QLineEdit*>(QStringLiteral("TextNumSerie"))
                ->setText(QString::fromUtf8(m.serie));
            d.findChild<QLineEdit*>(QStringLiteral("TextReseau"))
                ->setText(QString::fromUtf8(m.reseau));
            d.findChild<QCheckBox*>(QStringLiteral("CheckInfos"))->setChecked(true);
            if (premiere)
                c.enregistre(&d, QStringLiteral("plan-materielform.png"));
            premiere = false;
            d.findChild<QPushButton*>(QStringLiteral("Valider"))->click();
        };
        c.trigger(QStringLiteral("MenuM_NouveauIcone"));
    }
    // One icon for each of the 12 entries in Parc.
    QCOMPARE(c.app->etat().plans.iNbreIcones(), 12);
    // Clicks the centre of SRV-2's icon, placed at (9150, 4300), which selects it for the link and
    // consult commands below.
    c.clic(QPoint(9150 + 240, 4300 + 240)); // the server selected
    c.enregistre(c.form.get(), QStringLiteral("plan.png"));

    // The link dialog on the server, then its information window.
    c.script = [&](QDialog& d) {
        auto* grille = d.findChild<QTableView*>(QStringLiteral("GrilleListeFeuille"));
        // Selects the list's second row (row 1) before the picture is taken and the choice is
        // validated.
        grille->setCurrentIndex(grille->model()->index(1, 0));
        c.enregistre(&d, QStringLiteral("plan-ajoutericoneform.png"));
        d.findChild<QPushButton*>(QStringLiteral("ValiderComm"))->click();
    };
    // Queues a "yes" for a question the link command may ask.
    c.ui.answer(IDYES);
    c.trigger(QStringLiteral("MenuM_LierIcone"));
    c.script = [&](QDialog& d) {
        c.enregistre(&d, QStringLiteral("plan-materielform-feuille.png"));
        d.findChild<QPushButton*>(QStringLiteral("AnnulerComm"))->click();
    };
    // Opens the hardware form on the selected icon only to photograph it; the script cancels it,
    // so nothing changes.
    c.trigger(QStringLiteral("MenuM_ModifierIcone"));
    c.trigger(QStringLiteral("MenuM_ConsulterIcone"));
    QVERIFY(c.plans->consulterIcone());
    c.enregistre(c.form.get(), QStringLiteral("plan-consultericone.png"));
    QWidget* info = c.plans->consulterIcone();
    // The information window may sit inside an MDI sub-window. Closing that frame removes it from
    // the workspace; otherwise the widget is closed directly.
    if (auto* sousFenetre = qobject_cast<QMdiSubWindow*>(info->parentWidget()))
        sousFenetre->close();
    else
        info->close();

    // The same plan at 50 % (whole in its window) and at 200 % (scrolled to the servers).
    c.app->planService().setZoom(0, 50);
    c.enregistre(c.form.get(), QStringLiteral("plan-zoom-50.png"));
    c.app->planService().setZoom(0, 200);
    // After zooming to 200 %, the plan is scrolled so the server area shows in the last picture.
    c.app->etat().plans.plan(0)->setDefilement(10, 6);
    c.enregistre(c.form.get(), QStringLiteral("plan-zoom-200.png"));
}

QTEST_MAIN(PlanScreenshotsTest)
#include "planscreenshots_test.moc"
