// The sheet list of a large base as the user meets it: the grid of the list window filled
// with every sheet of BASE.mkb, then sorted by each column, upwards (the first sort of a
// column after a fill finds the ranks of its cells) and downwards (ranks already known).
//
//   zolta_ui_listebench BASE.mkb [RUNS]     default: 3 runs, the best of each is printed
//
// Make BASE.mkb with zolta_basebench generate. Processor time; runs on the offscreen
// platform unless another one is asked for.

#include "app/sheetlist.h"
#include "core/textstore.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "ui/sheets/listefeuilleform.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace zolta;

namespace {

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zolta_ui_listebench BASE.mkb [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3;
    TextStore store;
    BaseM base(store);
    if (!ChargeBaseM(base, QString::fromLocal8Bit(argv[1])))
        return 1;
    const GridTable& grilleM = base.grilles.Grille_M;
    const int colonnes = static_cast<int>(colonnesListeFeuilles().size());

    double remplissage = 1e9;
    std::vector<double> montant(static_cast<size_t>(colonnes), 1e9);
    std::vector<double> descendant(static_cast<size_t>(colonnes), 1e9);
    int lignes = 0;
    for (int r = 0; r < runs; ++r) {
        QTableView grille;
        grille.resize(900, 600);
        grille.show();
        double t = cpuMs();
        GrilleFeuillesModel* model = RemplitListeFeuilles(&grille, grilleM);
        QCoreApplication::processEvents();
        remplissage = std::min(remplissage, cpuMs() - t);
        lignes = model->rowCount();
        grille.selectRow(lignes / 2);
        for (int col = 0; col < colonnes; ++col) {
            for (const Qt::SortOrder ordre : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                t = cpuMs();
                grille.sortByColumn(col, ordre);
                QCoreApplication::processEvents();
                double& meilleur = ordre == Qt::AscendingOrder
                                       ? montant[static_cast<size_t>(col)]
                                       : descendant[static_cast<size_t>(col)];
                meilleur = std::min(meilleur, cpuMs() - t);
            }
        }
    }
    std::printf("%d lignes : remplissage %.1f ms (meilleur de %d)\n", lignes, remplissage, runs);
    for (int col = 0; col < colonnes; ++col)
        std::printf("  tri « %s » : montant %.1f ms, descendant %.1f ms\n",
                    colonnesListeFeuilles()[static_cast<size_t>(col)].titre.toUtf8().constData(),
                    montant[static_cast<size_t>(col)], descendant[static_cast<size_t>(col)]);
    return 0;
}
