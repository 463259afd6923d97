// Timings of the plan window: from ChargePlans of a workspace to the first paint of the
// plan window, and one step of an icon drag (its time and the area it repaints), for a
// plan of N icons whose four-line labels are all shown, forty to a row: the icons around
// the dragged one are as many whatever N. Runs on the offscreen platform unless another one is
// asked for.
//
//   zolta_ui_planbench [N ...]     default: 1000 2000 4000
//
// Each figure is the fastest of several runs: on a shared machine the others mostly
// measure the neighbours.

#include "app/application.h"
#include "plans/etatplans.h"
#include "plans/planstorage.h"
#include "ui/plans/plancommands.h"
#include "ui/plans/planform.h"
#include "ui/plans/plansurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace zolta;

namespace {

constexpr int Repetitions = 5;
constexpr int PasDeplacement = 200;

void ecritEspace(const QString& fichier, int icones) {
    EtatPlans source;
    source.bNouveauPlan(QStringLiteral("Bâtiment principal"));
    // Forty to a row, as many rows as needed, every label shown.
    const int colonnes = 40;
    for (int i = 0; i < icones; ++i) {
        DescriptionMateriel d;
        d.iNumFeuille = i + 1;
        d.sNomMateriel = QStringLiteral("POSTE-%1").arg(i, 4, 10, QLatin1Char('0'));
        d.sNumSerie = QStringLiteral("SN%1").arg(i * 7919 % 100000);
        d.sReseau = QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250);
        d.sUC = i % 2 ? QStringLiteral("PC Compatible") : QStringLiteral("Pentium II 300");
        d.bInfos = true;
        source.setPositionSuivante(10 + 290 * (i % colonnes), 10 + 290 * (i / colonnes));
        source.CreateImage(d, i % 10, false);
    }
    SauvePlans(source, fichier, QString(), true);
}

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Processor and wall time since start(), in milliseconds; each keeps its best.
class Chrono {
public:
    void start() {
        cpu0_ = cpuMs();
        wall_.start();
    }
    void note(double diviseur = 1) {
        cpu = std::min(cpu, (cpuMs() - cpu0_) / diviseur);
        wall = std::min(wall, static_cast<double>(wall_.nsecsElapsed()) / 1e6 / diviseur);
    }
    double cpu = 1e9;
    double wall = 1e9;

private:
    double cpu0_ = 0;
    QElapsedTimer wall_;
};

// The pixels the surface paints, summed over its paint events.
class AirePeinte : public QObject {
public:
    qint64 pixels = 0;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels += static_cast<qint64>(r.width()) * r.height();
        return QObject::eventFilter(objet, event);
    }
};

struct Mesure {
    Chrono charge;      // ChargePlans, the window made
    Chrono premier;     // ChargePlans to the first paint of the window
    Chrono surface;     // a paint of the whole surface (a window as large as the plan)
    Chrono pas;         // one drag step, repaint included
    double airePas = 0; // pixels painted by one drag step
};

void souris(QWidget* cible, QEvent::Type type, QPoint p, Qt::MouseButtons tenus) {
    QMouseEvent e(type, QPointF(p), cible->mapToGlobal(QPointF(p)), Qt::LeftButton, tenus,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(cible, &e);
}

Mesure mesure(Application& app, PlanCommands& plans, const QString& fichier, int icones) {
    Mesure m;
    EtatPlans& etat = app.etat().plans;
    for (int r = 0; r < Repetitions; ++r) {
        m.charge.start();
        m.premier.start();
        ChargePlans(etat, fichier);
        m.charge.note();
        PlanForm* form = plans.planCourant();
        form->window()->repaint();
        m.premier.note();
        if (etat.iNbreIcones() != icones)
            std::fprintf(stderr, "%d icônes chargées sur %d\n", etat.iNbreIcones(), icones);

        PlanSurface* surface = form->surface();
        m.surface.start();
        surface->grab();
        m.surface.note();

        // A drag of the first icon, one step at a time, each step painted.
        const QRect icone = surface->rectIcone(0);
        QPoint p = icone.center();
        souris(surface, QEvent::MouseButtonPress, p, Qt::LeftButton);
        QCoreApplication::processEvents();
        AirePeinte aire;
        surface->installEventFilter(&aire);
        m.pas.start();
        for (int i = 0; i < PasDeplacement; ++i) {
            p += QPoint(i % 2 ? 1 : 2, 1);
            souris(surface, QEvent::MouseMove, p, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        m.pas.note(PasDeplacement);
        surface->removeEventFilter(&aire);
        m.airePas = static_cast<double>(aire.pixels) / PasDeplacement;
        souris(surface, QEvent::MouseButtonRelease, p, Qt::NoButton);
        for (int slot = 0; slot < EtatPlans::NbSlots; ++slot)
            etat.DetruitPlan(slot);
        QCoreApplication::processEvents();
    }
    return m;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    std::vector<int> tailles;
    for (int i = 1; i < argc; ++i)
        tailles.push_back(std::max(1, QString::fromLocal8Bit(argv[i]).toInt()));
    if (tailles.empty())
        tailles = {1000, 2000, 4000};

    QTemporaryDir dossier;
    Application app(dossier.path());
    QMdiArea mdi;
    mdi.resize(1024, 700);
    mdi.show();
    PlanCommands plans(&mdi, app);

    std::printf("%7s | %-21s | %-21s | %-21s | %-19s | %s\n", "icones", "ChargePlans cpu, wall",
                "1re peinture cpu, wall", "surface cpu, wall", "pas cpu, wall", "pixels par pas");
    for (const int n : tailles) {
        const QString fichier = dossier.path() + QStringLiteral("/plan-%1.zlt").arg(n);
        ecritEspace(fichier, n);
        const Mesure m = mesure(app, plans, fichier, n);
        std::printf("%7d", n);
        for (const Chrono* c : {&m.charge, &m.premier, &m.surface})
            std::printf(" | %6.1f ms %9.1f ms", c->cpu, c->wall);
        std::printf(" | %5.2f ms %8.2f ms | %.0f\n", m.pas.cpu, m.pas.wall, m.airePas);
    }
    return 0;
}
