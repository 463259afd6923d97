// The opening of a workspace as the user meets it: the real main window and the real
// progress window, from the request to open a workspace whose base is BASE.mkb until
// the main window handles events again with the base installed.
//
//   zolta_ui_ouverturebench BASE.mkb [RUNS]      default: 3 runs, the best is printed
//
// Make BASE.mkb with zolta_basebench generate. Runs on the offscreen platform unless
// another one is asked for.

#include "app/application.h"
#include "ui/ports/qtui.h"
#include "ui/shell/fenetresprogramme.h"
#include "ui/shell/mainform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QProgressDialog>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace zolta;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Counts the times a progress window is shown.
class Progression : public QObject {
public:
    int montrees = 0;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(objet))
            ++montrees;
        return QObject::eventFilter(objet, event);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zolta_ui_ouverturebench BASE.mkb [RUNS]\n");
        return 2;
    }
    const QString base = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int runs = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3;

    QTemporaryDir dossier;
    // Two workspaces on the same base, opened in turn: each run replaces an open one.
    QStringList espaces;
    for (const char* nom : {"/Parc1.zlt", "/Parc2.zlt"}) {
        espaces << dossier.path() + QString::fromLatin1(nom);
        QFile zlt(espaces.back());
        if (!zlt.open(QIODevice::WriteOnly))
            return 1;
        zlt.write("[Infos Plans]\r\nDataPlan=" + base.toLocal8Bit() +
                  "\r\nNbPlan=1\r\n[Plan0]\r\nNomPlan=Atelier\r\nNbIconePlan=0\r\n");
    }

    QProcessEnvironment env;
    env.insert(QStringLiteral("TMP"), dossier.path());
    Application app(dossier.path(), env);
    app.InitialiseApplication();
    FenetresProgramme fenetres(app);
    QtUi ui;
    installUi(&ui);
    fenetres.main().show();
    QCoreApplication::processEvents();

    double meilleurCpu = 1e9;
    double meilleurWall = 1e9;
    Progression progression;
    qapp.installEventFilter(&progression);
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = cpuSeconds();
        app.OuvreFichierDemande(espaces[r % 2]);
        QCoreApplication::processEvents();
        meilleurCpu = std::min(meilleurCpu, cpuSeconds() - cpu0);
        meilleurWall = std::min(meilleurWall, static_cast<double>(wall.nsecsElapsed()) / 1e9);
        if (app.etat().base.info.iNbFeuille <= 0) {
            std::fprintf(stderr, "la base n'est pas chargée\n");
            return 1;
        }
    }
    std::printf("%d feuilles : ouverture cpu %.3f s, wall %.3f s (meilleur de %d) ; fenêtre "
                "de progression montrée %d fois\n",
                app.etat().base.info.iNbFeuille, meilleurCpu, meilleurWall, runs,
                progression.montrees);
    installUi(nullptr);
    return 0;
}
