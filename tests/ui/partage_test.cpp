#include "app/menuspec.h"
#include "core/filelock.h"
#include "shell.h"
#include "support/userrights.h"
#include "ui/ports/qtui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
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

} // namespace

// A workspace another user has open, reopened from the recent files as a user meets it:
// the real question box, read-only, then Sauver told by the real information box that
// nothing was written.
class PartageTest : public QObject {
    Q_OBJECT

private slots:
    void aWorkspaceOpenElsewhereThroughTheRealBoxes();
    void sauverAsksThroughTheRealBoxes();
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
    QString refus;
    QtUi qtUi;
    installUi(&qtUi);
    QTimer::singleShot(0, this, [&] {
        reponds(question, QStringLiteral("&Oui"),
                captures.isEmpty() ? QString() : QDir(captures).filePath("partage-ouverte.png"));
    });
    shell.trigger(sNomMenuAncienFichier(1));
    QVERIFY(shell.app->etat().travail.ouvert());
    QVERIFY(shell.app->sessionZolta().lectureSeule());

    shell.app->etat().travail.bModifie = true;
    QTimer::singleShot(0, this, [&] {
        reponds(refus, QStringLiteral("OK"),
                captures.isEmpty() ? QString()
                                   : QDir(captures).filePath("partage-lecture-seule.png"));
    });
    shell.trigger(QStringLiteral("MenuBaseSauver"));
    installUi(&shell.ui);

    QCOMPARE(question, QStringLiteral("La base Zolta <") + site +
                           QStringLiteral("> est déjà ouverte par Jean Dupont (jdupont), sur le "
                                          "poste bureau-3, depuis le 18.04.2024 10:32.\n\nOui : "
                                          "l'ouvrir en lecture seule (elle ne sera pas "
                                          "enregistrée).\nNon ou Annuler : ne pas l'ouvrir."));
    QCOMPARE(refus, QStringLiteral("La base Zolta <") + site +
                        QStringLiteral("> est ouverte en lecture seule : elle n'est pas "
                                       "enregistrée.\nPour garder vos changements, "
                                       "enregistrez-la sous un autre nom (Sauver sous...)."));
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

QTEST_MAIN(PartageTest)
#include "partage_test.moc"
