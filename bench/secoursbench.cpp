// Time of one recovery copy of a document with unsaved changes: the whole base and the
// workspace written into the state folder by the program's own writers, as the main
// window's clock and each validated sheet write it.
//
//   zolta_secoursbench IN.mkb STATE_FOLDER [COUNT]
//
// IN.mkb (zolta_basebench generate N) is loaded and marked modified, with a workspace of
// 21 plans of 60 labelled icons each beside it; the copy is then written COUNT times
// (10 by default) into STATE_FOLDER/zolta-micro/. Prints each write's wall and processor
// time, and their median.

#include "app/appstate.h"
#include "app/copiesecours.h"
#include "core/fingerprint.h"
#include "materiel/basereader.h"
#include "plans/etatplans.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace zolta;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: zolta_secoursbench IN.mkb STATE_FOLDER [COUNT]\n");
        return 2;
    }
    const QString base = QFileInfo(args[1]).absoluteFilePath();
    const int count = args.size() > 3 ? std::max(1, args[3].toInt()) : 10;
    AppState etat;
    if (!ChargeBaseM(etat.base, base)) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(base));
        return 1;
    }
    etat.base.info.iModifie = 1;
    etat.travail.sNomBaseM = base;
    etat.travail.sNomBaseZolta = QFileInfo(base).absolutePath() + QStringLiteral("/Parc.zlt");
    etat.travail.noteModification();
    for (int p = 0; p < EtatPlans::NbSlots; ++p) {
        if (!etat.plans.bNouveauPlan(QStringLiteral("Bâtiment ") + QString::number(p + 1)))
            break;
        for (int i = 0; i < 60; ++i) {
            DescriptionMateriel d;
            d.sNomMateriel = QStringLiteral("Poste ") + QString::number(i);
            d.sNumSerie = QStringLiteral("SN-") + QString::number(p * 100 + i);
            d.iNumFeuille = i + 1;
            etat.plans.CreateImage(d, i % 10, false);
        }
    }

    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_STATE_HOME"), QFileInfo(args[2]).absoluteFilePath());
    CopiesSecours copies(env);
    const FileFingerprint espace = FileFingerprint::of(etat.travail.sNomBaseZolta);
    const FileFingerprint materiel = FileFingerprint::of(base);
    std::vector<double> walls;
    std::vector<double> cpus;
    for (int k = 0; k < count; ++k) {
        QElapsedTimer wall;
        wall.start();
        const double cpu = cpuSeconds();
        QString erreur;
        if (!copies.ecrit(etat, espace, materiel, &erreur)) {
            std::fprintf(stderr, "copy failed: %s\n", qPrintable(erreur));
            return 1;
        }
        walls.push_back(static_cast<double>(wall.nsecsElapsed()) / 1e9);
        cpus.push_back(cpuSeconds() - cpu);
        std::printf("copy %d: %.3f s wall, %.3f s cpu\n", k + 1, walls.back(), cpus.back());
    }
    const QString d = copies.dossier(etat.travail.sNomBaseZolta);
    std::printf("sheets %d, plans %d, icons %d, base copy %lld bytes, workspace copy %lld "
                "bytes\nmedian: %.3f s wall, %.3f s cpu\n",
                etat.base.info.iNbFeuille, etat.plans.iNbrePlan(), etat.plans.iNbreIcones(),
                QFileInfo(CopiesSecours::fichierBase(d)).size(),
                QFileInfo(CopiesSecours::fichierEspace(d)).size(), median(walls), median(cpus));
    copies.supprime(d);
    return 0;
}
