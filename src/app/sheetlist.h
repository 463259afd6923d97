#pragma once

// The sheet list "Liste des feuilles" without its window: its modes and their texts, and
// the sheet grid it shares with the window that links an icon to a sheet.

#include "core/gridtable.h"

#include <QString>
#include <vector>

namespace zolta {

// The modes of the sheet list, by their value of iCommandeFeuille.
enum class ModeListe { Modifier = 2, Supprimer = 3, Imprimer = 4, Consulter = 11 };

struct TextesModeListe {
    QString valider;  // caption of ValiderComm
    QString titre;    // caption of ZoneTitre
    QString baseVide; // the information when the base has no sheet
};
const TextesModeListe& textesModeListe(ModeListe mode);

// iFeuilleChoisie when the list was closed without a choice.
constexpr int kAucuneFeuilleChoisie = -100;

// The columns of the sheet grid: heading, width in twips, column of Grille_M.
struct ColonneGrille {
    QString titre;
    int largeur;
    int colonneGrilleM;
};
const std::vector<ColonneGrille>& colonnesListeFeuilles();
constexpr int kHauteurTitreGrille = 250; // twips
constexpr int kHauteurLigneGrille = 300; // twips

// The rows of Grille_M that the sheet grid shows, in table order: every row whose number
// is neither empty nor -1.
std::vector<int> lignesListeFeuilles(const GridTable& grilleM);
// The text of column `colonne` of the sheet grid for row `row` of Grille_M: the table's
// text, empty when it holds no value.
QString sCelluleListe(const GridTable& grilleM, int row, int colonne);
// The place of each grid row (lignes[i]) in the order of column `colonne` of the sheet
// grid: the sheet numbers as numbers, the other columns (names, serial numbers, places,
// addresses: no dates among them) as texts in French order, their digits read as numbers
// ("Poste 2" before "Poste 10"). Cells that compare equal share a rank; the ranks lie in
// 0..lignes.size()-1.
std::vector<int> rangsColonneListe(const GridTable& grilleM, const std::vector<int>& lignes,
                                   int colonne);
// The indices 0..rangs.size()-1 by rank, ascending or descending; indices of equal rank
// keep their order (the table order of the sheets for a grid).
std::vector<int> ordreSelonRangs(const std::vector<int>& rangs, bool descendant);
// For each column of the grid, the grid rows (indices into lignes) whose cells are the
// longest, at most parColonne of them, longest first: the cells a column must be wide
// enough to show whole. One pass over the rows, cheap enough for a base of a hundred
// thousand sheets, where measuring every cell in its font would not be.
std::vector<std::vector<int>> lignesLesPlusLongues(const GridTable& grilleM,
                                                   const std::vector<int>& lignes, int parColonne);

} // namespace zolta
