#include "app/menuspec.h"
#include "core/filelock.h"
#include "materiel/colonnes.h"
#include "programme.h"
#include "realdialogs.h"
#include "shell.h"
#include "support/userrights.h"
#include "ui/plans/planform.h"
#include "ui/plans/plansurface.h"
#include "ui/ports/qtui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

namespace {

// Clicks the button of that text on the message box now shown, and gives back its text.
void reponds(QString& texte, const QString& bouton, const QString& capture = QString()) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    texte = box->text();
    if (!capture.isEmpty())
        QVERIFY(box->grab().save(capture));
    for (QAbstractButton* b : box->buttons())
        if (b->text() == bouton)
            b->click();
}

// Answers every message box shown until stopped: Oui to a question, OK to a notice; the
// texts are kept, so that a test sees how many boxes came.
class Repondeur : public QObject {
public:
    explicit Repondeur(QObject* parent) : QObject(parent) {
        connect(&minuterie_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == dernier_)
                return;
            dernier_ = box;
            textes << box->text();
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::YesRole ||
                    box->buttonRole(b) == QMessageBox::AcceptRole)
                    return b->click();
        });
        minuterie_.start(10);
    }
    QStringList textes;

private:
    QTimer minuterie_;
    QPointer<QMessageBox> dernier_;
};

// The real save dialog: the path typed, then Enter.
void enregistreSous(QObject* contexte, const QString& chemin) {
    whenShown<QFileDialog>(contexte, [chemin](QFileDialog* dialog) {
        QLineEdit* nom = nameEdit(dialog);
        nom->setText(chemin);
        QTest::keyClick(nom, Qt::Key_Return);
    });
}

} // namespace

// A workspace another user has open, reopened from the recent files as a user meets it:
// the real question box, read-only, said in the title and the status bar, Sauver greyed.
class PartageTest : public QObject {
    Q_OBJECT

private slots:
    void aWorkspaceOpenElsewhereThroughTheRealBoxes();
    void sauverAsksThroughTheRealBoxes();
    void readOnlyWithItsBaseThenSaveAs();
};

void PartageTest::aWorkspaceOpenElsewhereThroughTheRealBoxes() {
    Shell shell;
    shell.show();
    const QString site = shell.dir.write(
        QStringLiteral("Site.zlt"),
        "[Infos "
        "Plans]\r\nDataPlan=\r\nNbPlan=1\r\n[Plan0]\r\nNomPlan=Atelier\r\nNbIconePlan=0\r\n");
    const QByteArray avant = TempDir::read(site);
    const QByteArray verrou = "Jean Dupont,jdupont,bureau-3,18.04.2024 10:32,file:///x;";
    shell.dir.write(QStringLiteral(".~lock.Site.zlt#"), verrou);
    shell.app->AjouteFichierRecent(site);

    const QString captures = qEnvironmentVariable("ZOLTA_SCREENSHOTS");
    if (!captures.isEmpty())
        QDir().mkpath(captures);
    QString question;
    QtUi qtUi;
    installUi(&qtUi);
    QTimer::singleShot(0, this, [&] {
        reponds(question, QStringLiteral("&Oui"),
                captures.isEmpty() ? QString() : QDir(captures).filePath("partage-ouverte.png"));
    });
    shell.trigger(sNomMenuAncienFichier(1));
    QVERIFY(shell.app->etat().travail.ouvert());
    QVERIFY(shell.app->sessionZolta().lectureSeule());

    installUi(&shell.ui);
    // It says so; Sauver stays greyed, and Ctrl+S writes nothing and asks nothing.
    QCOMPARE(shell.form->windowTitle(), QStringLiteral("Zolta (lecture seule)"));
    QVERIFY(!shell.enabled(QStringLiteral("MenuBaseSauver")));
    QVERIFY(!shell.enabled(QStringLiteral("PushSave")));
    QVERIFY(shell.enabled(QStringLiteral("MenuBaseSauverSous")));
    QLabel* statut = shell.form->infoLectureSeule();
    QVERIFY(statut->isVisible());
    QCOMPARE(statut->text(), QStringLiteral("Lecture seule : ouverte par Jean Dupont (jdupont), "
                                            "sur le poste bureau-3, depuis le 18.04.2024 10:32"));
    shell.app->etat().travail.bModifie = true;
    QTest::keyClick(shell.form.get(), Qt::Key_S, Qt::ControlModifier);

    QCOMPARE(question, QStringLiteral("La base Zolta <") + site +
                           QStringLiteral("> est déjà ouverte par Jean Dupont (jdupont), sur le "
                                          "poste bureau-3, depuis le 18.04.2024 10:32.\n\nOui : "
                                          "l'ouvrir en lecture seule (elle ne sera pas "
                                          "enregistrée).\nNon ou Annuler : ne pas l'ouvrir."));
    QCOMPARE(TempDir::read(site), avant);
    QCOMPARE(TempDir::read(FileLock::lockPath(site)), verrou);
    QVERIFY(shell.ui.messages().empty());
}

// Sauver on a workspace another program rewrote since it was opened, then in a folder
// that takes no new file: each time the real question box, and the file written only
// when the user agrees.
void PartageTest::sauverAsksThroughTheRealBoxes() {
    Shell shell;
    shell.show();
    const QString folder = shell.dir.file(QStringLiteral("partage"));
    QDir().mkpath(folder);
    const QString site = folder + QStringLiteral("/Site.zlt");
    QFile file(site);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Infos Plans]\r\nDataPlan=\r\nNbPlan=1\r\n[Plan0]\r\nNomPlan=Atelier\r\n");
    file.close();
    shell.app->OuvreBase(site);
    QVERIFY(shell.ui.messages().empty());
    const QByteArray collegue = "[Infos Plans]\r\nDataPlan=\r\nNbPlan=0\r\n";
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(collegue);
    file.close();

    QString modifie;
    QString dossier;
    QtUi qtUi;
    installUi(&qtUi);
    QTimer::singleShot(0, this, [&] { reponds(modifie, QStringLiteral("&Non")); });
    shell.trigger(QStringLiteral("MenuBaseSauver"));
    QCOMPARE(TempDir::read(site), collegue);
    {
        // The folder now takes no new file; the file itself may still be rewritten.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        test::UserRights user;
        QTimer::singleShot(0, this, [&] {
            reponds(modifie, QStringLiteral("&Oui"));
            QTimer::singleShot(0, this, [&] { reponds(dossier, QStringLiteral("&Oui")); });
        });
        shell.trigger(QStringLiteral("MenuBaseSauver"));
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    installUi(&shell.ui);

    QVERIFY(modifie.startsWith(QStringLiteral("La base Zolta <") + site +
                               QStringLiteral("> a été modifiée sur le disque")));
    QVERIFY(dossier.startsWith(QStringLiteral("Le dossier du fichier <") + site +
                               QStringLiteral("> n'accepte pas de nouveau fichier")));
    QVERIFY(TempDir::read(site).contains("NomPlan=Atelier"));
    QVERIFY(shell.ui.messages().empty());
}

// A workspace with a plan and its base, both held by a colleague, opened through the real
// boxes: one question; the window says read-only and by whom, Sauver is greyed. The user
// moves an icon and changes a sheet all the same, then Sauver sous... through the real file
// dialog writes the workspace and a copy of the base beside it, both the user's own from
// then on; reopened, they hold every change.
void PartageTest::readOnlyWithItsBaseThenSaveAs() {
    TempDir dir;
    const QString base = dir.file(QStringLiteral("Parc.mkb"));
    QVERIFY(QFile::copy(QStringLiteral(TEST_DATA_DIR "/planui/parc.mkb"), base));
    const QString site = dir.write(
        QStringLiteral("Site.zlt"),
        "[Infos Plans]\r\nDataPlan=" + base.toLocal8Bit() +
            "\r\nNbPlan=1\r\n[Plan0]\r\nNomPlan=Atelier\r\nNbIconePlan=2\r\n"
            "IconePlan1=0#@#3#@#1200#@#900#@#0#@#COMPTA-1|A123|NOEUD-7|PC Compatible#@#-1\r\n"
            "IconePlan2=3#@#7#@#3000#@#900#@#1#@#SRV-2|S9|NOEUD-9|PowerEdge#@#-1\r\n");
    const QByteArray verrou = "Jean Dupont,jdupont,bureau-3,18.04.2024 10:32,file:///x;";
    for (const QString& f : {site, base})
        dir.write(QFileInfo(FileLock::lockPath(f)).fileName(), verrou);
    const QByteArray siteAvant = TempDir::read(site);
    const QByteArray baseAvant = TempDir::read(base);

    Programme p(dir.path());
    p.demarre();
    p.app->AjouteFichierRecent(site);
    QtUi qtUi;
    installUi(&qtUi);
    auto* boites = new Repondeur(this);
    p.trigger(sNomMenuAncienFichier(1));
    QCOMPARE(boites->textes.size(), 1);
    QVERIFY(boites->textes[0].startsWith(QStringLiteral("La base Zolta <") + site));
    QVERIFY(p.app->sessionMateriel().lectureSeule());

    MainForm& main = p.main();
    QCOMPARE(main.windowTitle(), QStringLiteral("Zolta (lecture seule)"));
    QVERIFY(!p.action(QStringLiteral("MenuBaseSauver"))->isEnabled());
    QVERIFY(!main.toolButton(QStringLiteral("PushSave"))->isEnabled());
    QVERIFY(p.action(QStringLiteral("MenuBaseSauverSous"))->isEnabled());
    QTRY_VERIFY(main.infoLectureSeule()->isVisible());
    QCOMPARE(main.infoLectureSeule()->text(),
             QStringLiteral("Lecture seule : ouverte par Jean Dupont (jdupont), sur le poste "
                            "bureau-3, depuis le 18.04.2024 10:32"));
    QTRY_VERIFY(p.planCourant());
    const QString captures = qEnvironmentVariable("ZOLTA_SCREENSHOTS");
    if (!captures.isEmpty()) {
        QDir().mkpath(captures);
        QVERIFY(main.grab().save(QDir(captures).filePath(QStringLiteral("lecture-seule.png"))));
    }

    // The edits of the day: an icon moved by the keyboard, a sheet's cost written.
    PlanSurface* surface = p.planCourant()->surface();
    surface->setFocus();
    QTest::keyClick(surface, Qt::Key_Tab);
    QTest::keyClick(surface, Qt::Key_Down);
    const Plan::Icone& icone = *p.app->etat().plans.planCourant()->icone(0);
    QCOMPARE(QPoint(icone.left, icone.top), QPoint(1200, 960));
    GridTable& m = p.app->etat().base.grilles.Grille_M;
    m.setCell(iGetLigneFeuille(m, ColM::Numero, 3), ColM::Cout, QStringLiteral("1 250 €"));
    p.app->etat().base.info.iModifie = 1;

    const QString copie = dir.file(QStringLiteral("Site personnel.zlt"));
    const QString copieBase = dir.file(QStringLiteral("Site personnel.mkb"));
    enregistreSous(this, copie);
    p.trigger(QStringLiteral("MenuBaseSauverSous"));
    QTRY_VERIFY(QFileInfo::exists(copieBase));
    installUi(&p.ui);
    delete boites;
    QCOMPARE(TempDir::read(site), siteAvant);
    QCOMPARE(TempDir::read(base), baseAvant);
    QCOMPARE(main.windowTitle(), QStringLiteral("Zolta"));
    QVERIFY(!main.infoLectureSeule()->isVisible());
    QVERIFY(p.action(QStringLiteral("MenuBaseSauver"))->isEnabled());
    QCOMPARE(p.app->etat().iModifie(), 0);
    for (const QString& f : {copie, copieBase})
        QCOMPARE(FileLock::status(f), FileLock::Status::Ours);

    p.trigger(QStringLiteral("MenuBaseFermer"));
    QCOMPARE(TempDir::read(FileLock::lockPath(base)), verrou);
    p.app->OuvreBase(copie);
    QVERIFY(p.ui.messages().empty());
    QCOMPARE(p.app->etat().travail.sNomBaseM, copieBase);
    const Plan::Icone& rouverte = *p.app->etat().plans.planCourant()->icone(0);
    QCOMPARE(QPoint(rouverte.left, rouverte.top), QPoint(1200, 960));
    QCOMPARE(m.cell(iGetLigneFeuille(m, ColM::Numero, 3), ColM::Cout), QStringLiteral("1 250 €"));
}

QTEST_MAIN(PartageTest)
#include "partage_test.moc"
