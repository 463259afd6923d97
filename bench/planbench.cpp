// Timings of the plan sections of a workspace: SauvePlans and ChargePlans of one plan
// of N generated icons, each with a four-line label, two icons out of three linked to a
// sheet; and the surface measured again over all of them, as coming back to the plan,
// the end of a drag or a deletion does.
//
//   zolta_planbench [N ...]     default: 1000 2000 4000 8000
//
// Each figure is the best of several runs, in processor time (what the code costs) and in
// wall time (with the disk and the machine's other load); the time per icon at each size
// shows whether the cost grows in proportion to the number of icons.

#include "plans/etatplans.h"
#include "plans/planstorage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace zolta;

namespace {

constexpr int Repetitions = 15;

void remplitPlan(EtatPlans& etat, int icones) {
    etat.bNouveauPlan(QStringLiteral("Bâtiment principal"));
    for (int i = 0; i < icones; ++i) {
        DescriptionMateriel d;
        d.iNumFeuille = i % 3 == 0 ? 0 : i + 1;
        d.sNomMateriel = QStringLiteral("POSTE-%1").arg(i, 4, 10, QLatin1Char('0'));
        d.sNumSerie = QStringLiteral("SN%1").arg(i * 7919 % 100000);
        d.sReseau = QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250);
        d.sUC = i % 2 ? QStringLiteral("PC Compatible") : QStringLiteral("Pentium II 300");
        d.bInfos = i % 4 == 0;
        etat.setPositionSuivante(30 * (i % 300), 520 * (i / 300));
        etat.CreateImage(d, i % 10, false);
    }
}

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Processor and wall times of the runs of one operation, in milliseconds. The fastest run
// counts: on a shared machine the others mostly measure the neighbours.
class Chrono {
public:
    template <typename F> void mesure(F&& f) {
        QElapsedTimer t;
        const double debut = cpuMs();
        t.start();
        f();
        cpu_.push_back(cpuMs() - debut);
        wall_.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    double cpu() const { return *std::min_element(cpu_.begin(), cpu_.end()); }
    double wall() const { return *std::min_element(wall_.begin(), wall_.end()); }

private:
    std::vector<double> cpu_;
    std::vector<double> wall_;
};

struct Mesure {
    Chrono sauve;
    Chrono charge;
    Chrono surface;
    qint64 octets = 0;
};

Mesure mesure(int icones, const QString& dossier) {
    EtatPlans source;
    remplitPlan(source, icones);
    const QString fichier = dossier + QStringLiteral("/plans-%1.zlt").arg(icones);
    Mesure m;
    for (int r = 0; r < Repetitions; ++r) {
        m.sauve.mesure([&] {
            if (!SauvePlans(source, fichier, QStringLiteral("/parc/PARC.MKB"), true))
                std::fprintf(stderr, "échec de SauvePlans\n");
        });
        EtatPlans lu;
        m.charge.mesure([&] { ChargePlans(lu, fichier); });
        if (lu.iNbreIcones() != icones)
            std::fprintf(stderr, "%d icônes relues sur %d\n", lu.iNbreIcones(), icones);
        m.surface.mesure([&] { lu.ActivePlan(0); });
    }
    m.octets = QFileInfo(fichier).size();
    return m;
}

void imprime(int icones, const Chrono& c) {
    std::printf(" | %7.2f ms %6.2f us %8.2f ms", c.cpu(), c.cpu() * 1000 / icones, c.wall());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> tailles;
    for (int i = 1; i < argc; ++i)
        tailles.push_back(std::max(1, QString::fromLocal8Bit(argv[i]).toInt()));
    if (tailles.empty())
        tailles = {1000, 2000, 4000, 8000};

    QTemporaryDir dossier;
    std::printf("%7s %9s | %-33s | %-33s | %-33s\n", "icones", "fichier",
                "SauvePlans: cpu, par icone, wall", "ChargePlans: cpu, par icone, wall",
                "surface: cpu, par icone, wall");
    for (const int n : tailles) {
        const Mesure m = mesure(n, dossier.path());
        std::printf("%7d %6lld Ko", n, static_cast<long long>(m.octets / 1024));
        imprime(n, m.sauve);
        imprime(n, m.charge);
        imprime(n, m.surface);
        std::printf("\n");
    }
    return 0;
}
