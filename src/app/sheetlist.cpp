/*
 * Builds the sheet list's content apart from its window: the texts of each mode, the fixed columns
 * mapped to Grille_M, the rows shown, cell texts and the display order. Sorting takes two steps:
 * rangsColonneListe ranks each shown row for one column, and ordreSelonRangs turns those ranks
 * into a stable order. lignesLesPlusLongues picks the rows a column's width must fit. The sorting
 * and width functions take and return positions in the lignes vector produced by
 * lignesListeFeuilles, not grid rows.
 */
#include "app/sheetlist.h"

#include "core/collation.h"
#include "core/progression.h"
#include "materiel/cellules.h"
#include "materiel/colonnes.h"

#include <algorithm>

namespace zolta {

// Each set of texts is built once. Consulter is returned after the switch, so a value matching
// none of the first three cases also gets its texts; only its empty-base message names the micro
// base.
const TextesModeListe& textesModeListe(ModeListe mode) {
    static const QString baseVide =
        QStringLiteral("Il n'y a aucune Feuille dans la Base Matériel en cours.");
    static const TextesModeListe modifier{QStringLiteral("Modifier"),
                                          QStringLiteral("Modifier une feuille de type M micro"),
                                          baseVide};
    static const TextesModeListe imprimer{QStringLiteral("Imprimer"),
                                          QStringLiteral("Imprimer une Feuille de type M micro"),
                                          baseVide};
    static const TextesModeListe supprimer{QStringLiteral("Supprimer"),
                                           QStringLiteral("Supprimer une Feuille de type M micro"),
                                           baseVide};
    static const TextesModeListe consulter{
        QStringLiteral("Consulter"), QStringLiteral("Consulter une feuille de type M micro"),
        QStringLiteral("Il n'y a aucune Feuille dans la Base Matériel micro en cours.")};
    switch (mode) {
    case ModeListe::Modifier:
        return modifier;
    case ModeListe::Imprimer:
        return imprimer;
    case ModeListe::Supprimer:
        return supprimer;
    case ModeListe::Consulter:
        break;
    }
    return consulter;
}

// The index of a sheet-grid column is its position in this vector.
const std::vector<ColonneGrille>& colonnesListeFeuilles() {
    static const std::vector<ColonneGrille> colonnes{
        {QStringLiteral("n°"), 400, ColM::Numero},
        {QStringLiteral("Nom"), 2000, ColM::Nom},
        {QStringLiteral("Numéro de série"), 2400, ColM::NumSerie},
        {QStringLiteral("Unité Centrale"), 2000, ColM::UniteCentrale},
        {QStringLiteral("Emplacement"), 2500, ColM::Departement},
        {QStringLiteral("Réseau"), 2000, ColM::Adresse},
    };
    return colonnes;
}

std::vector<int> lignesListeFeuilles(const GridTable& grilleM) {
    std::vector<int> lignes;
    // Reserves for the worst case, every row shown.
    lignes.reserve(static_cast<size_t>(grilleM.rows()));
    Progression progression(QStringLiteral("Remplissage de la liste des feuilles..."),
                            grilleM.rows());
    for (int row = 0; row < grilleM.rows(); ++row) {
        progression.avance(row);
        // A row is listed only when its number cell passes bCellulePresente; the others are
        // skipped but still advance the progress.
        if (bCellulePresente(grilleM, row, ColM::Numero))
            lignes.push_back(row);
    }
    return lignes;
}

QString sCelluleListe(const GridTable& grilleM, int row, int colonne) {
    // at() throws std::out_of_range for a column outside 0..5.
    const int colonneM = colonnesListeFeuilles().at(static_cast<size_t>(colonne)).colonneGrilleM;
    return sValeurCellule(grilleM.cell(row, colonneM));
}

std::vector<int> rangsColonneListe(const GridTable& grilleM, const std::vector<int>& lignes,
                                   int colonne) {
    const int colonneM = colonnesListeFeuilles().at(static_cast<size_t>(colonne)).colonneGrilleM;
    // Every text column is ranked by rangsFrancais; only the sheet number is compared as a number.
    if (colonneM != ColM::Numero) {
        std::vector<CellText> textes;
        textes.reserve(lignes.size());
        for (const int row : lignes)
            textes.push_back(valeurCellule(grilleM, row, colonneM));
        return rangsFrancais(textes, true);
    }
    // The positions are sorted by value and given ranks; equal values take the rank of the first
    // of their group. Values 5,3,5,9 give the order 1,0,2,3 and the ranks 1,0,1,3, rank 2 left
    // unused.
    std::vector<double> nombres(lignes.size());
    std::vector<int> ordre(lignes.size());
    for (size_t i = 0; i < lignes.size(); ++i) {
        nombres[i] = grilleM.cellNumber(lignes[i], colonneM);
        ordre[i] = static_cast<int>(i);
    }
    std::sort(ordre.begin(), ordre.end(), [&](int a, int b) {
        return nombres[static_cast<size_t>(a)] < nombres[static_cast<size_t>(b)];
    });
    std::vector<int> rangs(lignes.size());
    int rang = 0;
    for (size_t k = 0; k < ordre.size(); ++k) {
        if (k > 0 &&
            nombres[static_cast<size_t>(ordre[k - 1])] < nombres[static_cast<size_t>(ordre[k])])
            rang = static_cast<int>(k);
        rangs[static_cast<size_t>(ordre[k])] = rang;
    }
    return rangs;
}

std::vector<int> ordreSelonRangs(const std::vector<int>& rangs, bool descendant) {
    // The ranks are small: a counting sort, stable and linear.
    const size_t n = rangs.size();
    // debut[r+1] counts rank r, and the prefix sums turn it into the first slot of rank r.
    // Descending maps rank r to n-1-r, still within 0..n-1 since ranks are below n. Ranks 1,0,1,3
    // give 1,0,2,3 ascending and 3,0,2,1 descending, equal ranks keeping positions 0 and 2 in
    // order.
    std::vector<int> debut(n + 1, 0);
    for (const int rang : rangs)
        ++debut[static_cast<size_t>(descendant ? static_cast<int>(n) - 1 - rang : rang) + 1];
    for (size_t r = 1; r <= n; ++r)
        debut[r] += debut[r - 1];
    std::vector<int> ordre(n);
    for (size_t i = 0; i < n; ++i) {
        const int rang = descendant ? static_cast<int>(n) - 1 - rangs[i] : rangs[i];
        ordre[static_cast<size_t>(debut[static_cast<size_t>(rang)]++)] = static_cast<int>(i);
    }
    return ordre;
}

std::vector<std::vector<int>> lignesLesPlusLongues(const GridTable& grilleM,
                                                   const std::vector<int>& lignes, int parColonne) {
    const auto& colonnes = colonnesListeFeuilles();
    // For each column, the parColonne longest cells so far, the shortest on top; each
    // row's text is read once for its six cells.
    using Cellule = std::pair<qsizetype, int>; // length, grid row
    // Longer first, and the earlier position first at equal length; under this order a heap's
    // front is the shortest cell kept.
    const auto plusLongue = [](const Cellule& a, const Cellule& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    };
    std::vector<std::vector<Cellule>> tas(colonnes.size());
    // A negative parColonne counts as 0: the loop does not run and each column's list is empty.
    const auto limite = static_cast<std::size_t>(std::max(0, parColonne));
    for (std::size_t i = 0; limite > 0 && i < lignes.size(); ++i) {
        for (std::size_t col = 0; col < colonnes.size(); ++col) {
            // The int stored is i, the position in lignes, which the result returns.
            const Cellule c{
                iLongueurValeurCellule(grilleM, lignes[i], colonnes[col].colonneGrilleM),
                static_cast<int>(i)};
            std::vector<Cellule>& t = tas[col];
            if (t.size() == limite) {
                // A cell replaces the front only when strictly longer: at equal length the new
                // position is always later, so earlier rows win ties.
                if (!plusLongue(c, t.front()))
                    continue;
                std::pop_heap(t.begin(), t.end(), plusLongue);
                t.back() = c;
            } else {
                t.push_back(c);
            }
            std::push_heap(t.begin(), t.end(), plusLongue);
        }
    }
    std::vector<std::vector<int>> resultat(colonnes.size());
    for (std::size_t col = 0; col < colonnes.size(); ++col) {
        // Sorting the heap yields longest first. With parColonne 2 and lengths 3,7,5 the heap
        // holds 3,7, then 5 replaces 3, giving positions 1,2.
        std::sort_heap(tas[col].begin(), tas[col].end(), plusLongue);
        for (const Cellule& c : tas[col])
            resultat[col].push_back(c.second);
    }
    return resultat;
}

} // namespace zolta
