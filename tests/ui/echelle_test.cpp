// The program's windows on a high-density screen (a scale factor of 2): every caption is
// shown whole, and with ZOLTA_SCREENSHOTS naming a folder each window's picture is written
// into it. The sheet windows are checked alike by sheetscreens_test run at this scale.

#include "coupes.h"
#include "planshell.h"

#include "core/messages.h"
#include "ui/plans/consultericone.h"
#include "ui/ports/qtui.h"
#include "ui/shell/aboutform.h"
#include "ui/shell/aideform.h"
#include "ui/shell/chargementform.h"
#include "ui/shell/infosform.h"
#include "ui/shell/preferenceform.h"
#include "ui/widgets/saisiedlg.h"

#include <QDir>
#include <QProgressDialog>
#include <QTabWidget>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

namespace {

// The windows that cut a caption, all of them before the test fails.
QStringList fautes;

// Shows the window if it is hidden, waits until it is on screen and checks that it is drawn at
// scale 2. With a folder named, it saves the window's picture. Cut captions are added to fautes
// instead of failing at once, so one run lists every faulty window.
void photo(QWidget* fenetre, const QString& nom) {
    if (!fenetre->isVisible())
        fenetre->show();
    // A failed QVERIFY or QCOMPARE here leaves only photo: the slot is marked failed, but the
    // caller goes on to its next window.
    QVERIFY(QTest::qWaitForWindowExposed(fenetre));
    QCoreApplication::processEvents();
    // The factor set in main must reach every top-level window, dialogs included; at 1 the caption
    // check would measure nothing of the high-density layout.
    QCOMPARE(fenetre->devicePixelRatioF(), 2.0);
    const QString dossier = qEnvironmentVariable("ZOLTA_SCREENSHOTS");
    // Only a value containing a slash counts as a folder, so an unset variable, or a bare name,
    // writes no picture.
    if (dossier.contains(QLatin1Char('/')))
        QVERIFY(fenetre->grab().save(QDir(dossier).filePath(nom + QStringLiteral(".png"))));
    // Each entry reads "name WxH < WxH" (the widget's size, then the size its caption needs); they
    // are joined after the window's name.
    const QStringList coupees = coupes(fenetre);
    if (!coupees.isEmpty())
        fautes << nom + QStringLiteral(" : ") + coupees.join(QStringLiteral("; "));
}

} // namespace

// Each slot builds its own PlanShell, photographs its windows, then fails once with every
// collected fault.
class EchelleTest : public QObject {
    Q_OBJECT

private slots:
    void fenetresPrincipales();
    void plansEtDialogues();
};

void EchelleTest::fenetresPrincipales() {
    PlanShell s;
    // A fixed size keeps the main window's layout the same from one machine to the next.
    s.form->resize(1000, 720);
    photo(s.form.get(), QStringLiteral("mainform"));

    PreferenceForm* prefs = s.form->preferenceForm();
    prefs->show();
    photo(prefs, QStringLiteral("preference"));
    // The second tab is laid out only once it is current, so it gets a picture of its own; without
    // a tab widget this step is skipped.
    if (auto* onglets = prefs->findChild<QTabWidget*>()) {
        onglets->setCurrentIndex(1);
        photo(prefs, QStringLiteral("preference_materiel"));
    }
    prefs->close();

    s.trigger(QStringLiteral("MenuFenetreInfos"));
    photo(s.form->infosForm(), QStringLiteral("infosform"));
    s.trigger(QStringLiteral("MenuAideAide"));
    auto* aide = s.form->findChild<AideForm*>();
    QVERIFY(aide);
    photo(aide, QStringLiteral("aideform"));
    aide->close();

    AboutForm about;
    photo(&about, QStringLiteral("aboutform"));
    ChargementForm chargement;
    photo(&chargement, QStringLiteral("chargementform"));
    SaisieDlg saisie;
    // A real question and default answer, so the widths are checked against real text.
    saisie.setQuestion(QStringLiteral("Nom du nouveau plan :"), QStringLiteral("Premier étage"));
    photo(&saisie, QStringLiteral("saisiedlg"));

    // The progress window of a long read.
    QtUi qtUi;
    // The QVERIFY below needs the progress dialog to exist right after two steps, without any
    // wait.
    qtUi.setProgressDelay(0);
    installUi(&qtUi);
    currentUi().beginProgress(QStringLiteral("Lecture de la base Matériel parc.mkb..."), true);
    currentUi().progress(1);
    currentUi().progress(42);
    QProgressDialog* progression = qtUi.progressDialog();
    QVERIFY(progression);
    photo(progression, QStringLiteral("progression"));
    currentUi().endProgress();
    // The shell's own ui is put back, so later steps answer through s.ui again.
    installUi(&s.ui);
    // std::exchange empties fautes, so the next slot starts with no faults of this one.
    QVERIFY2(fautes.isEmpty(), qPrintable(std::exchange(fautes, {}).join(u'\n')));
}

void EchelleTest::plansEtDialogues() {
    PlanShell s;
    s.form->resize(1000, 720);
    s.nouvelleBase();
    s.lieBase();
    QVERIFY(s.nouveauPlan(QStringLiteral("Premier étage")));
    s.ui.openFile(Donnees + QStringLiteral("/pictures/etage.wmf"));
    s.trigger(QStringLiteral("MenuPlanImage"));
    s.plans->fenetre(0)->setGeometry(10, 10, 940, 540);
    s.clicSurface(QPoint(1500, 1500));
    // This script runs on the dialog that the next command opens. It fills in the form and
    // photographs it while it is open, then validates it so that the icon is made.
    s.script = [&](QDialog& d) {
        QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("ChoixMateriel(3)")),
                          Qt::LeftButton);
        d.findChild<QLineEdit*>(QStringLiteral("TextNomMateriel"))->setText("SRV-2");
        d.findChild<QLineEdit*>(QStringLiteral("TextNumSerie"))->setText("S9");
        d.findChild<QCheckBox*>(QStringLiteral("CheckInfos"))->setChecked(true);
        photo(&d, QStringLiteral("plan-materielform"));
        d.findChild<QPushButton*>(QStringLiteral("Valider"))->click();
    };
    s.trigger(QStringLiteral("MenuM_NouveauIcone"));
    const int icone = s.etat().iIconeChoisie();
    QVERIFY(icone >= 0);
    photo(s.form.get(), QStringLiteral("plan"));

    s.clicSurface(s.centreIcone(icone));
    // This dialog is only photographed, then cancelled, so the plan is left as it was.
    s.script = [&](QDialog& d) {
        photo(&d, QStringLiteral("plan-ajoutericoneform"));
        d.reject();
    };
    s.trigger(QStringLiteral("MenuM_LierIcone"));
    s.trigger(QStringLiteral("MenuM_ConsulterIcone"));
    QVERIFY(s.plans->consulterIcone());
    photo(s.plans->consulterIcone(), QStringLiteral("plan-consultericone"));
    s.script = nullptr;
    // The answers prepared on s.ui, such as the opened picture file, must all have been taken.
    QVERIFY(s.ui.allAnswersUsed());
    QVERIFY2(fautes.isEmpty(), qPrintable(std::exchange(fautes, {}).join(u'\n')));
}

int main(int argc, char** argv) {
    // Set before the application starts, as a user of a high-density screen would.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    EchelleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "echelle_test.moc"
