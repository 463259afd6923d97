// Processor time of the plan drawing written into a PDF file (Plan › Exporter le plan...,
// --pdf-plan): the whole plan fitted to one page with its legend, then the table of its
// machines, for a plan of N icons whose four-line labels are all shown.
//
//   zolta_ui_dessinbench [N ...]     default: 1000 4000
//
// Each figure is the fastest of several runs: on a shared machine the others mostly
// measure the neighbours.

#include "app/printservice.h"
#include "plans/etatplans.h"
#include "print/dessinplan.h"
#include "ui/printing/printcommands.h"
#include "ui/widgets/polices.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace zolta;

namespace {

constexpr int Repetitions = 3;

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// A plan of n labelled icons, ten kinds, each linked to its sheet.
void remplit(EtatPlans& plans, int n) {
    plans.bNouveauPlan(QStringLiteral("Bâtiment principal"));
    for (int i = 0; i < n; ++i) {
        DescriptionMateriel d;
        d.iNumFeuille = i + 1;
        d.sNomMateriel = QStringLiteral("POSTE-%1").arg(i, 4, 10, QLatin1Char('0'));
        d.sNumSerie = QStringLiteral("SN%1").arg(i * 7919 % 100000);
        d.sReseau = QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250);
        d.sUC = QStringLiteral("PC Compatible");
        d.bInfos = true;
        plans.setPositionSuivante(10 + 290 * (i % 40), 10 + 290 * ((i / 40) % 25));
        plans.CreateImage(d, i % 10, false);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    chargePolicesPapier();
    QList<int> tailles;
    for (int i = 1; i < argc; ++i)
        tailles << QString::fromLocal8Bit(argv[i]).toInt();
    if (tailles.isEmpty())
        tailles = {1000, 4000};
    QTemporaryDir dir;
    std::printf("%8s %14s %12s\n", "icônes", "CPU (ms)", "pages");
    for (const int n : tailles) {
        EtatPlans plans;
        remplit(plans, n);
        const Plan& plan = *plans.planCourant();
        OptionsDessinPlan options;
        options.espaceTravail = QStringLiteral("banc.zlt");
        const QString fichier = dir.filePath(QStringLiteral("dessin.pdf"));
        double meilleur = 1e300;
        for (int r = 0; r < Repetitions; ++r) {
            const double debut = cpuMs();
            if (!ExporteDessinPlan(plan, options, fichier, FormatExport::Pdf))
                return 1;
            meilleur = std::min(meilleur, cpuMs() - debut);
        }
        std::printf("%8d %14.0f %12s\n", n, meilleur, "1 + table");
    }
    return 0;
}
