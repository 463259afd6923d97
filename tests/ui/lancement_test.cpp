#include "app/application.h"
#include "core/uiport.h"
#include "support/tempdir.h"
#include "ui/ports/qtui.h"
#include "ui/shell/instanceunique.h"
#include "ui/shell/mainform.h"

#include <QDialog>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zolta;
using zolta::test::TempDir;

namespace {

constexpr int kDelai = 60000;
const QString kQuestionFermer = QString::fromUtf8(
    "Une partie des données n'est pas sauvegardée.\nEtes-vous sûr de vouloir fermer la Base?");

// The program as a copy of its own in folder (a hard link when the file system allows).
QString copieProgramme(const QString& folder, const QString& source = QStringLiteral(ZOLTA_EXE)) {
    QDir().mkpath(folder);
    const QString copie = folder + QStringLiteral("/zolta");
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(copie).constData()) != 0)
        QFile::copy(source, copie);
    return copie;
}

// A private user: configuration and runtime folders in dir, offscreen, no temporary
// folder named, so that the program picks its own.
QProcessEnvironment environnement(const TempDir& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"TMP", "TEMP", "TMPDIR", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    const QString runtime = dir.file(QStringLiteral("run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.file(QStringLiteral("config")));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// A machine without any window system: a program that opened one would stop here.
QProcessEnvironment sansEcran(const TempDir& dir) {
    QProcessEnvironment env = environnement(dir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

QString socketDe(const TempDir& dir) {
    return dir.file(QStringLiteral("run/zolta-micro-offscreen.socket"));
}

// The text of a PDF as pdftotext lays it out; pages are separated by form feeds.
QString textePdf(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Resultat {
    int code = -1;
    QString sortie;
    QString erreurs;
};

Resultat execute(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                 const QString& folder = QString()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(program, args);
    Resultat r;
    if (!p.waitForFinished(kDelai)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.sortie = QString::fromUtf8(p.readAllStandardOutput());
    r.erreurs = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A running copy of the program, ended at the end of the test.
struct Programme {
    QProcess process;
    Programme(const QString& program, const QStringList& args, const QProcessEnvironment& env,
              const QString& folder = QString()) {
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, args);
    }
    ~Programme() {
        process.kill();
        process.waitForFinished();
    }
    QString journal() { return QString::fromUtf8(process.readAll()); }
};

// Whether the settings file has come to hold this file as the most recent one.
bool fichierRecent(const QString& ini, const QString& file) {
    QFile f(ini);
    return f.open(QIODevice::ReadOnly) &&
           f.readAll().contains("fichier1=" + QFile::encodeName(file) + "\r\n");
}

// Answers the message boxes of the real Ui as they come, in order, by their button's text.
class Repondeur : public QObject {
public:
    explicit Repondeur(QStringList buttons) : boutons_(std::move(buttons)) {
        connect(&minuterie_, &QTimer::timeout, this, &Repondeur::regarde);
        minuterie_.start(50);
    }
    QStringList textes;

private:
    void regarde() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || boutons_.isEmpty())
            return;
        textes << box->text();
        const QString bouton = boutons_.takeFirst();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == bouton) {
                b->click();
                return;
            }
        box->reject();
    }
    QStringList boutons_;
    QTimer minuterie_;
};

// The program, without a window system, run in dir with one of its resources limited as
// ulimit does it; a run ended by a signal (SIGXFSZ, an abort) gives the code -1.
Resultat executeLimite(const TempDir& dir, __rlimit_resource ressource, rlim_t limite,
                       const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(sansEcran(dir));
    p.setWorkingDirectory(dir.path());
    p.setChildProcessModifier([ressource, limite] {
        const rlimit r{limite, limite};
        ::setrlimit(ressource, &r);
    });
    p.start(QStringLiteral(ZOLTA_EXE), args);
    Resultat r;
    if (!p.waitForFinished(kDelai))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.sortie = QString::fromUtf8(p.readAllStandardOutput());
    r.erreurs = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

// The program's binary started as a user or a file manager starts it.
class LancementTest : public QObject {
    Q_OBJECT

private slots:
    void informationWithoutWindowSystem_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("ecran");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<QString>("erreurs");
        QTest::newRow("version") << QStringList{"--version"} << false << 0 << "Zolta Micro v2.0.8\n"
                                 << "";
        QTest::newRow("help") << QStringList{"-h"} << false << 0
                              << "Utilisation : zolta [FICHIER]\n"
                              << "";
        QTest::newRow("a Qt option stays Qt's")
            << QStringList{"-platform", "offscreen", "-v"} << false << 0 << "Zolta Micro v2.0.8\n"
            << "";
        QTest::newRow("unknown option")
            << QStringList{"--imprimer", "Parc.zlt"} << true << 2 << ""
            << QString::fromUtf8("zolta : option inconnue « --imprimer ».\n"
                                 "Saisissez « zolta --help » pour voir les options.\n");
        QTest::newRow("two files")
            << QStringList{"a.zlt", "b.mkb"} << true << 2 << ""
            << QString::fromUtf8("zolta : un seul fichier peut être ouvert à la fois.\n"
                                 "Saisissez « zolta --help » pour voir les options.\n");
    }

    // --version and --help need no screen; wrong arguments are refused before any window.
    void informationWithoutWindowSystem() {
        QFETCH(QStringList, args);
        QFETCH(bool, ecran);
        QFETCH(int, code);
        QFETCH(QString, sortie);
        QFETCH(QString, erreurs);
        TempDir dir;
        const Resultat r =
            execute(ZOLTA_EXE, args, ecran ? environnement(dir) : sansEcran(dir), dir.path());
        QCOMPARE(r.code, code);
        QVERIFY2(sortie.isEmpty() ? r.sortie.isEmpty() : r.sortie.startsWith(sortie),
                 qPrintable(r.sortie));
        QCOMPARE(r.erreurs, erreurs);
    }

    // A batch command runs offscreen, shows no window, and answers with its exit code.
    void batchCommand() {
        TempDir dir;
        const QString out = dir.file(QStringLiteral("sortie.txt"));
        Resultat r = execute(ZOLTA_ESSAI, {"--essai", out}, sansEcran(dir));
        QCOMPARE(r.code, 0);
        QCOMPARE(TempDir::read(out), QByteArray("offscreen 0"));
        QVERIFY2(r.erreurs.isEmpty(), qPrintable(r.erreurs));

        r = execute(ZOLTA_ESSAI, {"--essai", "/nulle/part/sortie.txt"}, sansEcran(dir));
        QCOMPARE(r.code, 1);
        QCOMPARE(r.erreurs,
                 QString::fromUtf8("Écriture du fichier </nulle/part/sortie.txt> impossible.\n"));
    }

    // --export-csv: the sheets of a base into a spreadsheet file, without a window; the exit
    // code and a French message tell how it went.
    void exportCsv_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("erreur");
        QTest::newRow("written") << "parc.mkb"
                                 << "parc.csv" << 0 << "";
        QTest::newRow("no such base") << "absente.mkb"
                                      << "parc.csv" << 1
                                      << QString::fromUtf8("zolta : la base <%1/absente.mkb> "
                                                           "n'existe pas.\n");
        QTest::newRow("not a base") << "texte.txt"
                                    << "parc.csv" << 1
                                    << QString::fromUtf8("zolta : le fichier <%1/texte.txt> "
                                                         "n'est pas une base Matériel (.mkb).\n");
        QTest::newRow("folder missing") << "parc.mkb"
                                        << "/nulle/part/parc.csv" << 1
                                        << QString::fromUtf8("Exportation impossible dans le "
                                                             "fichier </nulle/part/parc.csv>");
    }
    void exportCsv() {
        QFETCH(QString, base);
        QFETCH(QString, sortie);
        QFETCH(int, code);
        QFETCH(QString, erreur);
        TempDir dir;
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/planui/parc.mkb"),
                    dir.file(QStringLiteral("parc.mkb")));
        dir.write(QStringLiteral("texte.txt"), "Des notes.\n");
        const Resultat r = execute(ZOLTA_EXE, {QStringLiteral("--export-csv"), base, sortie},
                                   sansEcran(dir), dir.path());
        QCOMPARE(r.code, code);
        if (erreur.isEmpty()) {
            QVERIFY2(r.erreurs.isEmpty(), qPrintable(r.erreurs));
            const QByteArray octets = TempDir::read(dir.file(sortie));
            QVERIFY(octets.startsWith("\xEF\xBB\xBF"
                                      "N°;Date de création;"));
            QVERIFY(octets.contains("COMPTA-1"));
        } else {
            QVERIFY2(r.erreurs.contains(erreur.arg(dir.path())), qPrintable(r.erreurs));
            QVERIFY(!QFile::exists(dir.file(QStringLiteral("parc.csv"))));
        }
    }

    // Outputs that are not regular files are never replaced, and a write past the user's
    // file-size limit is a French failure, not the end of the program by a signal.
    void sortiesRefusees() {
        TempDir dir;
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/planui/parc.mkb"),
                    dir.file(QStringLiteral("parc.mkb")));
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), dir.file(QStringLiteral("null"))));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.file(QStringLiteral("tube"))).constData(), 0600),
                 0);
        for (const QStringList& args : {QStringList{"--export-csv", "parc.mkb", "null"},
                                        QStringList{"--export-csv", "parc.mkb", "tube"},
                                        QStringList{"--pdf-base", "parc.mkb", "null"}}) {
            const Resultat r = execute(ZOLTA_EXE, args, sansEcran(dir), dir.path());
            QCOMPARE(r.code, 1);
            QVERIFY2(r.erreurs.contains(QString::fromUtf8("pas un fichier ordinaire")),
                     qPrintable(r.erreurs));
        }
        QVERIFY(QFileInfo(dir.file(QStringLiteral("null"))).isSymLink());
        QVERIFY(!QFileInfo(dir.file(QStringLiteral("tube"))).isFile());

        // A name whose bytes are not UTF-8 would be written under another name: refused.
        const Resultat octets = execute(
            QStringLiteral("/bin/sh"),
            {"-c", "exec \"$0\" --export-csv parc.mkb \"$(printf 'plan\\351.csv')\"", ZOLTA_EXE},
            sansEcran(dir), dir.path());
        QCOMPARE(octets.code, 2);
        QVERIFY2(octets.erreurs.contains(QString::fromUtf8("pas du texte UTF-8")),
                 qPrintable(octets.erreurs));
        QCOMPARE(QDir(dir.path()).entryList({"*.csv"}), QStringList());

        const Resultat r =
            executeLimite(dir, RLIMIT_FSIZE, 4096, {"--pdf-base", "parc.mkb", "parc.pdf"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.erreurs.contains(QString::fromUtf8("Fichier trop volumineux")),
                 qPrintable(r.erreurs));
        QVERIFY(!QFile::exists(dir.file(QStringLiteral("parc.pdf"))));
    }

    // A base too large for the memory the program may use: the reading is told in French
    // and the command fails; nothing ends by a signal.
    void memoireInsuffisante() {
        TempDir dir;
        const QString base = dir.file(QStringLiteral("enorme.mkb"));
        {
            QFile f(base);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("BASE_M\r\nnb_feuille 1\r\nfichier_plan \r\nFEUILLE\r\nnumero 1\r\nnom ");
            // One line of 1.5 Go of zeros, without a byte on the disk.
            QVERIFY(f.resize(qint64(1536) << 20));
        }
        const Resultat r = executeLimite(dir, RLIMIT_AS, rlim_t(1) << 30,
                                         {"--export-csv", "enorme.mkb", "sortie.csv"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.erreurs.contains(QString::fromUtf8("Mémoire insuffisante pour lire <") + base),
                 qPrintable(r.erreurs));
        QVERIFY(!QFile::exists(dir.file(QStringLiteral("sortie.csv"))));
    }

    // --import-csv: the rows of a spreadsheet added to a base file, all or nothing, with the
    // import window's rules and messages; the notes users type read back as typed.
    void importCsv_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<bool>("verrou");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const QByteArray entete = "Nom;Numéro de série;Date de création;Bâtiment;Notes\r\n";
        const QByteArray bonnes =
            entete + "PC-ACCUEIL;SN-9001;03/05/2025;Bâtiment A;\"date de la panne : "
                     "03/05/2025\nbureau fermé le lundi\"\r\n"
                     "PC-ATELIER;SN-9002;04/05/2025;Atelier;\"FEUILLE\nnumero 99\"\r\n";
        QTest::newRow("added") << "parc.mkb" << bonnes << false << 0
                               << QString::fromUtf8("2 feuilles importées, numéros");
        QTest::newRow("new base") << "neuve.mkb" << bonnes << false << 0
                                  << QString::fromUtf8("2 feuilles importées, numéros 1 à 2.");
        QTest::newRow("rejected row")
            << "parc.mkb" << QByteArray(entete + "PC-A;SN-1;31/02/2027;A;\r\n;SN-2;;B;\r\n")
            << false << 1
            << QString::fromUtf8("2 lignes comportent des erreurs : aucune feuille n'est importée");
        QTest::newRow("value read as no value")
            << "parc.mkb" << QByteArray(entete + "-1 abc;SN-1;;A;\r\nPC-B;SN-2;;-1 (sous-sol);\r\n")
            << false << 1
            << QString::fromUtf8("erreur : Ligne 2, « Nom » : « -1 abc » : la base lit un texte "
                                 "qui commence par le nombre -1 comme « aucune valeur »");
        QTest::newRow("not a base") << "texte.txt" << bonnes << false << 1
                                    << QString::fromUtf8("zolta : le fichier <%1/texte.txt> "
                                                         "n'est pas une base Matériel (.mkb).");
        QTest::newRow("held by another user") << "parc.mkb" << bonnes << true << 1
                                              << QString::fromUtf8("est ouverte par Jean Dupont");
    }
    void importCsv() {
        QFETCH(QString, base);
        QFETCH(QByteArray, csv);
        QFETCH(bool, verrou);
        QFETCH(int, code);
        QFETCH(QString, message);
        TempDir dir;
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/planui/parc.mkb"),
                    dir.file(QStringLiteral("parc.mkb")));
        dir.write(QStringLiteral("texte.txt"), "Des notes.\n");
        dir.write(QStringLiteral("feuilles.csv"), csv);
        if (verrou)
            dir.write(QStringLiteral(".~lock.parc.mkb#"),
                      "Jean Dupont,jdupont,poste-compta,14.12.2026 10:32,;");
        const QByteArray avant = TempDir::read(dir.file(base));
        const Resultat r = execute(
            ZOLTA_EXE, {QStringLiteral("--import-csv"), base, QStringLiteral("feuilles.csv")},
            sansEcran(dir), dir.path());
        QCOMPARE(r.code, code);
        if (code != 0) {
            const QString attendu =
                message.contains(QStringLiteral("%1")) ? message.arg(dir.path()) : message;
            QVERIFY2(r.erreurs.contains(attendu), qPrintable(r.erreurs));
            QCOMPARE(TempDir::read(dir.file(base)), avant);
            return;
        }
        QVERIFY2(r.sortie.contains(message), qPrintable(r.sortie + r.erreurs));
        // The base reads back with the notes as typed, and no sheet 99 was made of them.
        const Resultat exporte =
            execute(ZOLTA_EXE, {QStringLiteral("--export-csv"), base, QStringLiteral("relu.csv")},
                    sansEcran(dir), dir.path());
        QVERIFY2(exporte.code == 0, qPrintable(exporte.erreurs));
        const QString relu = QString::fromUtf8(TempDir::read(dir.file(QStringLiteral("relu.csv"))));
        QVERIFY2(relu.contains(
                     QString::fromUtf8("\"date de la panne : 03/05/2025\nbureau fermé le lundi\"")),
                 qPrintable(relu));
        QVERIFY(relu.contains(QStringLiteral("\"FEUILLE\nnumero 99\"")));
        QVERIFY(!relu.contains(QStringLiteral("\n99;")));
        QVERIFY(!QFile::exists(dir.file(QStringLiteral(".~lock.") + base + QStringLiteral("#"))));
    }

    // A read-only spreadsheet whose lines mix UTF-8 and Windows-1252 is imported: the
    // mixture is told on the error output with the first lines of each kind, the header and
    // the accents of every line read right.
    void importCsvCodagesMelesEnLectureSeule() {
        TempDir dir;
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/planui/parc.mkb"),
                    dir.file(QStringLiteral("parc.mkb")));
        QFile::setPermissions(dir.file(QStringLiteral("parc.mkb")),
                              QFile::ReadOwner | QFile::WriteOwner);
        const QString csv =
            dir.write(QStringLiteral("feuilles.csv"), "Nom;Numéro de série;Bâtiment\r\n"
                                                      "PC-ACCUEIL;SN-9001;Hall d'entrée\r\n"
                                                      "PC-ATELIER;SN-9002;B\xE2timent \xC9st\r\n");
        QVERIFY(QFile::setPermissions(csv, QFile::ReadOwner));
        const Resultat r = execute(ZOLTA_EXE,
                                   {QStringLiteral("--import-csv"), QStringLiteral("parc.mkb"),
                                    QStringLiteral("feuilles.csv")},
                                   sansEcran(dir), dir.path());
        QVERIFY2(r.code == 0, qPrintable(r.erreurs));
        QCOMPARE(r.erreurs,
                 QString::fromUtf8("zolta : attention : Le fichier mêle deux codages de "
                                   "caractères : "
                                   "UTF-8 (lignes 1, 2) et Windows-1252 (ligne 3). Chaque ligne "
                                   "est lue dans le sien : vérifiez les accents de ces lignes.\n"));
        const Resultat exporte = execute(
            ZOLTA_EXE, {QStringLiteral("--export-csv"), "parc.mkb", QStringLiteral("relu.csv")},
            sansEcran(dir), dir.path());
        QVERIFY2(exporte.code == 0, qPrintable(exporte.erreurs));
        const QString relu = QString::fromUtf8(TempDir::read(dir.file(QStringLiteral("relu.csv"))));
        QVERIFY2(relu.contains(QString::fromUtf8("PC-ACCUEIL;SN-9001;")), qPrintable(relu));
        QVERIFY(relu.contains(QString::fromUtf8(";Hall d'entrée;")));
        QVERIFY(relu.contains(QString::fromUtf8(";Bâtiment Ést;")));
    }

    // The scheduled printouts: the drawing of one plan and the whole base into PDF files,
    // without any window system, read back; the errors with their exit code and French text.
    void printoutsFromTheCommandLine() {
        TempDir dir;
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/pictures/petit.bmp"),
                    dir.file(QStringLiteral("fond.bmp")));
        const QString espace = dir.file(QStringLiteral("parc.zlt"));
        dir.write(QStringLiteral("parc.zlt"),
                  "[Infos Plans]\r\nDataPlan=\r\nNbPlan=2\r\n\r\n"
                  "[Plan0]\r\nNomPlan=Atelier\r\nFondPlan=" +
                      QFile::encodeName(dir.file(QStringLiteral("fond.bmp"))) +
                      "\r\nDiversPlan=0#@#3\r\nTaillePlan=0#@#1200#@#300#@#6000#@#4000\r\n"
                      "NbIconePlan=3\r\n"
                      "IconePlan1=0#@#12#@#315#@#660#@#7#@#COMPTA-1|A123|NOEUD-7|PC#@#-1\r\n"
                      "IconePlan2=3#@#7#@#2100#@#660#@#12#@#SRV-2|S9|NOEUD-9|PowerEdge#@#-1\r\n"
                      "IconePlan3=0#@#0#@#315#@#1290#@#5#@#CALC-3|C5|NOEUD-5|PC#@#0\r\n\r\n"
                      "[Plan1]\r\nNomPlan=Bureau\r\nFondPlan=\r\nDiversPlan=2#@#0\r\n"
                      "TaillePlan=2#@#0#@#0#@#3000#@#3000\r\nNbIconePlan=1\r\n"
                      "IconePlan1=1#@#0#@#900#@#660#@#3#@#TERM-9|T1||VT220#@#0\r\n");
        const QString plan = dir.file(QStringLiteral("atelier.pdf"));
        Resultat r = execute(QStringLiteral(ZOLTA_EXE), {"--pdf-plan", espace, "Atelier", plan},
                             sansEcran(dir));
        QVERIFY2(r.code == 0, qPrintable(r.erreurs));
        QVERIFY2(r.erreurs.isEmpty(), qPrintable(r.erreurs));
        const QString dessin = textePdf(plan);
        for (const char* label : {"COMPTA-1", "SRV-2", "CALC-3"})
            QVERIFY2(dessin.contains(QString::fromLatin1(label)), label);
        QVERIFY(!dessin.contains(QStringLiteral("TERM-9")));
        QVERIFY(dessin.contains(QStringLiteral("Atelier")));
        QVERIFY(dessin.contains(QStringLiteral("parc.zlt")));
        QVERIFY(dessin.contains(QStringLiteral("Page 1 / ")));

        const QString base = dir.file(QStringLiteral("base.pdf"));
        r = execute(QStringLiteral(ZOLTA_EXE),
                    {"--pdf-base", QStringLiteral(TEST_DATA_DIR "/mkb/complete.mkb"), base},
                    sansEcran(dir));
        QVERIFY2(r.code == 0, qPrintable(r.erreurs));
        const QStringList pages = textePdf(base).split(u'\f', Qt::SkipEmptyParts);
        QVERIFY(pages.size() >= 2);
        QVERIFY(pages.first().contains(QStringLiteral("Base Matériel micro")));
        QVERIFY(pages.last().contains(QStringLiteral("LISTE DES FEUILLES")) ||
                pages.last().contains(QStringLiteral("n° de série")));

        const struct {
            QStringList arguments;
            const char* attendu;
        } erreurs[] = {
            {{"--pdf-plan", espace, "Grenier", dir.file("x.pdf")}, "n'a pas de plan « Grenier »"},
            {{"--pdf-plan", dir.file("absent.zlt"), "Atelier", dir.file("x.pdf")},
             "est introuvable"},
            {{"--pdf-base", dir.file("fond.bmp"), dir.file("x.pdf")},
             "n'est pas une base Matériel"},
            {{"--pdf-base", QStringLiteral(TEST_DATA_DIR "/mkb/complete.mkb"), "/nulle/part/x.pdf"},
             "/nulle/part/x.pdf"},
        };
        for (const auto& e : erreurs) {
            r = execute(QStringLiteral(ZOLTA_EXE), e.arguments, sansEcran(dir));
            QVERIFY2(r.code != 0, e.attendu);
            QVERIFY2(r.erreurs.contains(QString::fromUtf8(e.attendu)), qPrintable(r.erreurs));
        }
        QVERIFY(!QFileInfo::exists(dir.file("x.pdf")));

        // A picture refused (its header says 10000 × 10000 pixels; a pipe): the plan is
        // drawn without it, and the reason is said on the error stream.
        QByteArray vaste(
            "BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x10\x27\0\0\x10\x27\0\0\x01\0\x18\0", 30);
        vaste.append(24, '\0');
        dir.write(QStringLiteral("fond.bmp"), vaste);
        const QString sansFond = dir.file(QStringLiteral("sans-fond.pdf"));
        r = execute(QStringLiteral(ZOLTA_EXE), {"--pdf-plan", espace, "Atelier", sansFond},
                    sansEcran(dir));
        QVERIFY2(r.code == 0, qPrintable(r.erreurs));
        QCOMPARE(r.erreurs, QStringLiteral("zolta : L'image <") + dir.file("fond.bmp") +
                                QStringLiteral("> est trop grande (10000 × 10000 pixels, au plus "
                                               "50 millions de pixels) : elle n'est pas "
                                               "affichée.\n"));
        QVERIFY(textePdf(sansFond).contains(QStringLiteral("COMPTA-1")));
        QFile::remove(dir.file("fond.bmp"));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.file("fond.bmp")).constData(), 0600), 0);
        r = execute(QStringLiteral(ZOLTA_EXE), {"--pdf-plan", espace, "Atelier", sansFond},
                    sansEcran(dir));
        QVERIFY2(r.code == 0, qPrintable(r.erreurs));
        QVERIFY2(r.erreurs.contains(QStringLiteral("n'est pas un fichier ordinaire")),
                 qPrintable(r.erreurs));
    }

    void openAtStart_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("contenu");
        QTest::newRow("workspace") << "Parc.zlt" << QByteArray("[Infos Plans]\r\nNbPlan=0\r\n");
        QTest::newRow("base") << "Parc.mkb" << QByteArray("BASE_M\r\nnb_feuille 0\r\n");
    }

    // "zolta FICHIER", relative to the folder it is typed in, opens that file in place of
    // the last workspace, which the settings ask to reopen.
    void openAtStart() {
        QFETCH(QString, nom);
        QFETCH(QByteArray, contenu);
        TempDir dir;
        const QString prog = copieProgramme(dir.file(QStringLiteral("portable")));
        const QString dernier = dir.write(QStringLiteral("Dernier.zlt"), "[Infos Plans]\r\n");
        const QString ini = dir.write(
            QStringLiteral("portable/Zolta32.ini"),
            "[Options]\r\nopen_appli=-1\r\ndefaut=" + QFile::encodeName(dernier) + "\r\n");
        const QString fichier = dir.write(nom, contenu);
        Programme zolta(prog, {nom}, environnement(dir), dir.path());
        QTRY_VERIFY2_WITH_TIMEOUT(fichierRecent(ini, fichier), qPrintable(zolta.journal()), kDelai);
        QVERIFY(!TempDir::read(ini).contains("fichier2=" + QFile::encodeName(dernier)));
    }

    // A second launch with a file hands it to the running copy and ends at once.
    void secondLaunchHandsTheFileOver() {
        TempDir dir;
        const QString prog = copieProgramme(dir.file(QStringLiteral("portable")));
        const QString ini = dir.file(QStringLiteral("portable/Zolta32.ini"));
        const QString fichier = dir.write(QStringLiteral("Parc.zlt"), "[Infos Plans]\r\n");
        Programme premier(prog, {}, environnement(dir));
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(socketDe(dir)), qPrintable(premier.journal()),
                                  kDelai);
        const Resultat second = execute(prog, {fichier}, environnement(dir));
        QCOMPARE(second.code, 0);
        QVERIFY2(second.erreurs.isEmpty(), qPrintable(second.erreurs));
        QTRY_VERIFY2_WITH_TIMEOUT(fichierRecent(ini, fichier), qPrintable(premier.journal()),
                                  kDelai);
        QCOMPARE(premier.process.state(), QProcess::Running);
    }

    // A second copy started without a file works on its own; when it quits, the socket
    // stays the first copy's, which still receives the files of later launches. A socket
    // left by a copy that ended abruptly is taken over.
    void secondCopyLeavesTheFirstOnesSocket() {
        TempDir dir;
        const QString prog = copieProgramme(dir.file(QStringLiteral("portable")));
        const QString ini = dir.file(QStringLiteral("portable/Zolta32.ini"));
        const QString fichier = dir.write(QStringLiteral("Parc.zlt"), "[Infos Plans]\r\n");
        // What a copy killed at once leaves behind: the socket file, nobody listening.
        QDir().mkpath(dir.file(QStringLiteral("run")));
        const QByteArray chemin = QFile::encodeName(socketDe(dir));
        const int abandonne = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        qstrncpy(adresse.sun_path, chemin.constData(), sizeof(adresse.sun_path));
        QCOMPARE(::bind(abandonne, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)), 0);
        ::close(abandonne);
        QVERIFY(QFile::exists(socketDe(dir)));

        Programme premier(prog, {}, environnement(dir));
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QLocalSocket essai;
                essai.connectToServer(socketDe(dir));
                return essai.waitForConnected(200);
            }(),
            kDelai);
        {
            InstanceUnique seconde(socketDe(dir));
            QVERIFY(!seconde.ecoute());
        }
        QVERIFY(QFile::exists(socketDe(dir)));
        const Resultat troisieme = execute(prog, {fichier}, environnement(dir));
        QCOMPARE(troisieme.code, 0);
        QVERIFY2(troisieme.erreurs.isEmpty(), qPrintable(troisieme.erreurs));
        QTRY_VERIFY2_WITH_TIMEOUT(fichierRecent(ini, fichier), qPrintable(premier.journal()),
                                  kDelai);
    }

    // An installed copy keeps its settings in the user's configuration folder and its
    // temporary file in the runtime folder, though its own folder is writable here (as
    // /usr/bin is for root).
    void installedCopyWritesNothingBesideItself() {
        TempDir dir;
        const QString bin = dir.file(QStringLiteral("prefix/bin"));
        const QString prog = copieProgramme(bin);
        QDir().mkpath(dir.file(QStringLiteral("prefix/share/zolta-micro")));
        const QString fichier = dir.write(QStringLiteral("Parc.zlt"), "[Infos Plans]\r\n");
        Programme zolta(prog, {fichier}, environnement(dir));
        const QString ini = dir.file(QStringLiteral("config/Zolta Micro/Zolta32.ini"));
        QTRY_VERIFY2_WITH_TIMEOUT(fichierRecent(ini, fichier), qPrintable(zolta.journal()), kDelai);
        QCOMPARE(QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"zolta"});
        const QStringList temporaires =
            QDir(dir.file(QStringLiteral("run"))).entryList({"~ZOLTA0*.tmp"}, QDir::Files);
        QCOMPARE(temporaires.size(), 1);
    }

    // The running program, with its real message boxes, receives a file from a second
    // launch: it comes to the front, asks about the unsaved changes, and opens the file;
    // a file that comes while a dialog is open waits for it to close.
    void handedOverFileThroughTheRealWindows() {
        TempDir dir;
        QtUi ui;
        installUi(&ui);
        QProcessEnvironment envApp;
        envApp.insert(QStringLiteral("TMP"), dir.path());
        Application app(dir.path(), envApp);
        app.InitialiseApplication();
        MainForm main(app);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.activation();
        QVERIFY(!app.etat().bChargement);

        const QString courant = dir.write(QStringLiteral("Courant.zlt"), "[Infos Plans]\r\n");
        const QString remis = dir.write(QStringLiteral("Remis.zlt"), "[Infos Plans]\r\n");
        const QString ensuite = dir.write(QStringLiteral("Ensuite.zlt"), "[Infos Plans]\r\n");
        app.OuvreBase(courant);
        QVERIFY(app.etat().plans.bNouveauPlan(QStringLiteral("Accueil")));
        QCOMPARE(app.etat().iModifie(), 1);

        const QProcessEnvironment env = environnement(dir);
        InstanceUnique instance(socketDe(dir));
        QVERIFY(instance.ecoute());
        brancheFichiersRemis(instance, app, main);
        main.showMinimized();

        {
            Repondeur repondeur({QStringLiteral("&Non"), QStringLiteral("&Oui")});
            // Started, not waited for: this process is the one that must answer it.
            Programme second(ZOLTA_EXE, {remis}, env);
            QTRY_COMPARE_WITH_TIMEOUT(app.etat().travail.sNomBaseZolta, remis, kDelai);
            QTRY_COMPARE_WITH_TIMEOUT(second.process.state(), QProcess::NotRunning, kDelai);
            QCOMPARE(second.process.exitCode(), 0);
            QCOMPARE(repondeur.textes, QStringList({kQuestionFermer, kQuestionFermer}));
            QVERIFY(!(main.windowState() & Qt::WindowMinimized));
        }

        QDialog dialogue(&main);
        dialogue.setWindowModality(Qt::ApplicationModal);
        dialogue.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogue));
        Programme troisieme(ZOLTA_EXE, {ensuite}, env);
        QTRY_COMPARE_WITH_TIMEOUT(troisieme.process.state(), QProcess::NotRunning, kDelai);
        QCOMPARE(troisieme.process.exitCode(), 0);
        // Received, offered to the program once the event loop turns, and held back while
        // the dialog is open.
        QCOMPARE(instance.fichiersEnAttente(), QStringList({ensuite}));
        QCoreApplication::processEvents();
        QCOMPARE(instance.fichiersEnAttente(), QStringList({ensuite}));
        QCOMPARE(app.etat().travail.sNomBaseZolta, remis);
        dialogue.close();
        QTRY_COMPARE_WITH_TIMEOUT(app.etat().travail.sNomBaseZolta, ensuite, kDelai);
        installUi(nullptr);
    }
};

QTEST_MAIN(LancementTest)
#include "lancement_test.moc"
