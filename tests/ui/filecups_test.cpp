// A real print queue: this test starts a print server of its own (cupsd, in a scratch
// folder, reached through a socket there), gives it a queue as its default printer and
// prints through the program's own path (print service, printer of the print commands,
// QPrinter, CUPS). Only this process talks to that server: the machine's printers and its
// default printer are left alone. Where cupsd cannot start, the test says why and skips.

#include "app/appstate.h"
#include "app/printservice.h"
#include "plans/etatplans.h"
#include "print/baseimpression.h"
#include "support/fakeui.h"
#include "ui/printing/printcommands.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

using namespace zolta;
using zolta::test::BaseImpression;
using zolta::test::FakeUi;

namespace {

const QString kFile = QStringLiteral("Zolta-essai");

// The print server of the test: its folder, its configuration and its process. The
// server goes with this object, and with the test process if that one is killed.
class ServeurCups {
public:
    ServeurCups() {
        dossier_.setAutoRemove(true);
        // The socket's path must stay short (108 bytes).
        qputenv("CUPS_SERVER", QFile::encodeName(socket()));
        // The client reads its own settings (lpoptions, client.conf) from here, never the
        // machine's.
        qputenv("CUPS_SERVERROOT", QFile::encodeName(chemin(QStringLiteral("client"))));
    }

    ~ServeurCups() { arrete(); }

    QString socket() const { return chemin(QStringLiteral("cups.sock")); }
    QString chemin(const QString& nom) const { return dossier_.filePath(nom); }

    // Starts the server and makes its queue; the reason when it cannot.
    QString demarre() {
        const QString cupsd =
            QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
        if (cupsd.isEmpty())
            return QStringLiteral("cupsd is not installed (package cups)");
        if (!dossier_.isValid())
            return QStringLiteral("no scratch folder");
        // The server's jobs run under another user when it runs as root: they go through
        // this folder.
        QFile::setPermissions(dossier_.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadGroup |
                                                   QFile::ExeGroup | QFile::ReadOther |
                                                   QFile::ExeOther);
        for (const char* sous : {"etc", "client", "spool", "spool/temp", "run", "cache", "log"})
            QDir().mkpath(chemin(QString::fromLatin1(sous)));
        QFile::setPermissions(chemin(QStringLiteral("spool/temp")),
                              QFileDevice::Permissions(0x7777));
        QString fichiers = QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\n"
                                          "StateDir %1/run\nCacheDir %1/cache\n"
                                          "TempDir %1/spool/temp\nAccessLog %1/log/access_log\n"
                                          "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                          "Printcap %1/printcap\n")
                               .arg(dossier_.path());
        if (geteuid() != 0) {
            // An ordinary user's server runs its jobs as that user.
            const passwd* pw = getpwuid(geteuid());
            const group* gr = getgrgid(getegid());
            if (pw && gr)
                fichiers += QStringLiteral("User %1\nGroup %2\nSystemGroup %2\n")
                                .arg(QString::fromLocal8Bit(pw->pw_name),
                                     QString::fromLocal8Bit(gr->gr_name));
        }
        const QString config = QStringLiteral("LogLevel info\nListen %1\nBrowsing Off\n"
                                              "WebInterface No\nPreserveJobFiles Yes\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n"
                                              "</Location>\n<Policy default>\n  <Limit All>\n"
                                              "    Order allow,deny\n    Allow all\n  </Limit>\n"
                                              "</Policy>\n")
                                   .arg(socket());
        if (!ecrit(chemin(QStringLiteral("etc/cups-files.conf")), fichiers) ||
            !ecrit(chemin(QStringLiteral("etc/cupsd.conf")), config))
            return QStringLiteral("the server's configuration cannot be written");

        cupsd_.setProgram(cupsd);
        cupsd_.setArguments({QStringLiteral("-f"), QStringLiteral("-c"),
                             chemin(QStringLiteral("etc/cupsd.conf")), QStringLiteral("-s"),
                             chemin(QStringLiteral("etc/cups-files.conf"))});
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        // A test killed on its timeout takes its server along.
        cupsd_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        cupsd_.start();
        if (!cupsd_.waitForStarted(10000))
            return QStringLiteral("cupsd does not start: ") + cupsd_.errorString();
        QElapsedTimer temps;
        temps.start();
        // lpstat ends well even when it finds no server: its answer tells.
        while (!QFile::exists(socket()) ||
               !commande(QStringLiteral("lpstat"), {QStringLiteral("-r")}) ||
               sortie_.trimmed() != QLatin1String("scheduler is running")) {
            if (cupsd_.state() == QProcess::NotRunning || temps.elapsed() > 15000)
                return QStringLiteral("cupsd does not answer: ") +
                       QString::fromLocal8Bit(cupsd_.readAll()) + journal();
            QThread::msleep(100);
        }
        // A queue that keeps what it is sent: the files of its jobs stay in the spool.
        if (!commande(QStringLiteral("lpadmin"),
                      {QStringLiteral("-p"), kFile, QStringLiteral("-E"), QStringLiteral("-v"),
                       QStringLiteral("file:///dev/null"), QStringLiteral("-m"),
                       QStringLiteral("raw")}) ||
            !commande(QStringLiteral("lpadmin"), {QStringLiteral("-d"), kFile}))
            return QStringLiteral("the queue cannot be made: ") + sortie_ + journal();
        return QString();
    }

    // Runs a CUPS command on this server; its output is kept.
    bool commande(const QString& programme, const QStringList& arguments) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // Its answers in one language, whatever the machine's.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        env.remove(QStringLiteral("LANGUAGE"));
        p.setProcessEnvironment(env);
        p.start(programme, arguments);
        const bool ok =
            p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        sortie_ = QString::fromLocal8Bit(p.readAll());
        return ok;
    }
    const QString& sortie() const { return sortie_; }

    QString journal() const {
        QFile f(chemin(QStringLiteral("log/error_log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000))
                                           : QString();
    }

    // The files the queue's jobs received.
    QStringList fichiersTravaux() const {
        QStringList fichiers;
        const QDir spool(chemin(QStringLiteral("spool")));
        for (const QString& nom : spool.entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name))
            fichiers << spool.filePath(nom);
        return fichiers;
    }

private:
    static bool ecrit(const QString& fichier, const QString& texte) {
        QFile f(fichier);
        return f.open(QIODevice::WriteOnly) && f.write(texte.toLocal8Bit()) >= 0 && f.flush();
    }

    void arrete() {
        if (cupsd_.state() == QProcess::NotRunning)
            return;
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
    }

    QTemporaryDir dossier_{QStringLiteral("/tmp/zcups-XXXXXX")};
    QProcess cupsd_;
    QString sortie_;
};

ServeurCups* serveur = nullptr;

QString textePdf(const QString& fichier) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {fichier, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Everything the user was told.
QStringList messages(const FakeUi& ui) {
    return ui.infos() + ui.errors();
}

} // namespace

class FileCupsTest : public QObject {
    Q_OBJECT

    QString raison_;

private slots:
    void initTestCase() { raison_ = serveur->demarre(); }

    void init() {
        if (!raison_.isEmpty())
            QSKIP(qPrintable(QStringLiteral("No print server for this test: ") + raison_));
        QVERIFY(serveur->commande(QStringLiteral("cupsaccept"), {kFile}));
        QVERIFY(serveur->commande(QStringLiteral("cupsenable"), {kFile}));
    }

    // The program prints on the default printer: the queue of this server.
    void theQueueIsTheDefaultPrinter() {
        QCOMPARE(QPrinterInfo::defaultPrinterName(), kFile);
        QCOMPARE(QPrinter(QPrinter::HighResolution).printerName(), kFile);
    }

    // A job the queue takes is told as printed, and the queue received the pages.
    void anAcceptedJob() {
        FakeUi ui;
        AppState etat;
        etat.prefs.message = true;
        QVERIFY(etat.plans.bNouveauPlan(QStringLiteral("Atelier")));
        PrintService impressions(etat);
        PrintCommands commandes(impressions);
        const QStringList avant = serveur->fichiersTravaux();
        ui.print(true, 1);
        impressions.CommandeImprimerPlan();
        QCOMPARE(ui.errors(), QStringList());
        QCOMPARE(ui.infos(), QStringList{QStringLiteral("Envoi des données à imprimer terminé")});
        QStringList nouveaux = serveur->fichiersTravaux();
        for (const QString& f : avant)
            nouveaux.removeAll(f);
        QCOMPARE(nouveaux.size(), 1);
        const QString texte = textePdf(nouveaux.first());
        QVERIFY2(texte.contains(QStringLiteral("Informations du Plan")), qPrintable(texte));
        QVERIFY(texte.contains(QStringLiteral("Atelier")));
    }

    // A queue that refuses jobs, or that is stopped: the printout is not lost silently.
    // The error names the printer, and nothing says the printout was done.
    void aQueueThatDoesNotPrint_data() {
        QTest::addColumn<QString>("commande");
        QTest::addColumn<bool>("feuille"); // a sheet, or the plan's printout
        QTest::addColumn<QString>("attendu");
        const QString refus = QStringLiteral("> a refusé le travail d'impression");
        const QString arret = QStringLiteral("> est arrêtée : le travail d'impression");
        QTest::newRow("refusing, a sheet") << QStringLiteral("cupsreject") << true << refus;
        QTest::newRow("refusing, a plan") << QStringLiteral("cupsreject") << false << refus;
        QTest::newRow("stopped, a sheet") << QStringLiteral("cupsdisable") << true << arret;
    }

    void aQueueThatDoesNotPrint() {
        QFETCH(QString, commande);
        QFETCH(bool, feuille);
        QFETCH(QString, attendu);
        FakeUi ui;
        AppState etat;
        etat.prefs.message = true; // the notices of a printout done would be shown
        BaseImpression b(etat.base);
        b.feuille(12, QStringLiteral("PC-COMPTA"));
        QVERIFY(etat.plans.bNouveauPlan(QStringLiteral("Atelier")));
        PrintService impressions(etat);
        PrintCommands commandes(impressions);
        QVERIFY2(serveur->commande(commande, {kFile}), qPrintable(serveur->sortie()));
        ui.print(true, 1);
        if (feuille)
            QVERIFY(!impressions.EditeFeuilleM(12));
        else
            impressions.CommandeImprimerPlan();
        QCOMPARE(ui.errors().size(), 1);
        const QString erreur = ui.errors().first();
        QVERIFY2(erreur.contains(QStringLiteral("<") + kFile + attendu), qPrintable(erreur));
        for (const QString& message : messages(ui))
            QVERIFY2(!message.contains(QStringLiteral("terminé")), qPrintable(message));
        QVERIFY(ui.infos().isEmpty());
    }
};

int main(int argc, char** argv) {
    // Before anything asks the print system: this process's print server is the test's.
    ServeurCups cups;
    serveur = &cups;
    QApplication app(argc, argv);
    FileCupsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "filecups_test.moc"
