// Timings of the search over every sheet and every label (Matériel › Rechercher...).
//
//   zolta_basebench generate 100000 g100000.mkb
//   zolta_searchbench g100000.mkb [--benchmark_... options]
//
// The base is loaded once; the index is built once (BM_Preparation times that step on its
// own); each BM_Frappe case is what one keystroke costs: the search of the text typed so
// far, the 500 results the window lists, and the description of the 50 rows a list shows.

#include "app/indexrecherche.h"
#include "core/textstore.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "plans/etatplans.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace zolta;

namespace {

struct Parc {
    TextStore textes;
    BaseM base{textes};
    EtatPlans plans;
    std::unique_ptr<IndexRecherche> index;
};

Parc* parc = nullptr;

// What a user types, one keystroke after the other: common words, rare words, accents
// typed or not, a text found nowhere.
const char* const kFrappes[] = {
    "l", "le",  "lef",        "lefe",  "lefèvre",  "c",    "co",   "comp", "comptabili", "pentium",
    "w", "win", "windows 95", "notes", "garantie", "élec", "sage", "zzzz", "cz-44"};

void BM_Preparation(benchmark::State& state) {
    for (auto _ : state) {
        IndexRecherche index(parc->base, parc->plans);
        index.prepare();
        benchmark::DoNotOptimize(&index);
    }
    state.counters["feuilles"] = parc->base.info.iNbFeuille;
}
BENCHMARK(BM_Preparation)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Frappe(benchmark::State& state) {
    const QString texte = QString::fromUtf8(kFrappes[state.range(0)]);
    int total = 0;
    for (auto _ : state) {
        const ReponseRecherche r = parc->index->cherche(texte, 500);
        for (size_t k = 0; k < r.occurrences.size() && k < 50; ++k)
            benchmark::DoNotOptimize(parc->index->decrit(r.occurrences[k], texte));
        total = r.total;
    }
    state.SetLabel(texte.toStdString());
    state.counters["trouves"] = total;
}
BENCHMARK(BM_Frappe)
    ->DenseRange(0, static_cast<int>(std::size(kFrappes)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zolta_searchbench BASE.mkb [--benchmark_...]\n");
        return 2;
    }
    Parc p;
    if (!ChargeBaseM(p.base, QString::fromLocal8Bit(argv[1])))
        return 1;
    p.index = std::make_unique<IndexRecherche>(p.base, p.plans);
    p.index->prepare();
    parc = &p;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
