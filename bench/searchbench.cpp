// Timings of the search over every sheet and every label (Matériel › Rechercher...).
//
//   zolta_basebench generate 100000 g100000.mkb
//   zolta_searchbench g100000.mkb [--benchmark_... options]
//
// The base is loaded once; the index is built once (BM_Preparation times that step on its
// own); each BM_Frappe case is what one keystroke costs while typing (the previous text
// searched first, outside the timing), each BM_Complete case a search from scratch: the
// search of the text, the 500 results the window lists, and the description of the 50
// rows a list shows.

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

// One keystroke: `avant` is what the index searched last (the text before the key, or
// an unrelated text for a first key or a pasted text), `texte` the text after the key.
void frappe(benchmark::State& state, const QString& avant, const QString& texte) {
    int total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        parc->index->cherche(avant, 500);
        state.ResumeTiming();
        const ReponseRecherche r = parc->index->cherche(texte, 500);
        for (size_t k = 0; k < r.occurrences.size() && k < 50; ++k)
            benchmark::DoNotOptimize(parc->index->decrit(r.occurrences[k], texte));
        total = r.total;
    }
    state.SetLabel(texte.toStdString());
    state.counters["trouves"] = total;
}

// The text typed one key after the other: the index narrows the previous search. A first
// letter is a search from scratch (an empty text searches nothing).
void BM_Frappe(benchmark::State& state) {
    const QString texte = QString::fromUtf8(kFrappes[state.range(0)]);
    frappe(state, texte.size() > 1 ? texte.left(texte.size() - 1) : QStringLiteral("#"), texte);
}
// A fixed number of runs: the search before each run, outside the timing, would otherwise
// cost a thousand times the few microseconds timed for a rare word.
BENCHMARK(BM_Frappe)
    ->DenseRange(0, static_cast<int>(std::size(kFrappes)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(50);

// The same texts searched from scratch (first key, pasted text, a key that changes the
// start of the text).
void BM_Complete(benchmark::State& state) {
    frappe(state, QStringLiteral("#"), QString::fromUtf8(kFrappes[state.range(0)]));
}
BENCHMARK(BM_Complete)
    ->DenseRange(0, static_cast<int>(std::size(kFrappes)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(50);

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
