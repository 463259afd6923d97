#pragma once

// Rules of the sheet windows that need no window: kept here, beside the windows that use
// them, and tested without any.

#include "core/gridtable.h"
#include "materiel/editeurfeuille.h"
#include "materiel/saisiefeuillem.h"

#include <QString>
#include <vector>

namespace zolta {

class SaisieMateriel;

// Closing the internals dialog: a processor, frequency or BIOS typed into its field that
// is not an entry joins its list (the chipset never does; a blank field adds nothing);
// when the lists-changed mark is set, the four lists and their texts go to the settings
// file and the mark is cleared.
void FermeListesInternes(InterneForm& form, const QString& fichierIni);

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
// A cell of the grid: the table's text, empty when it reads as -1.
QString sCelluleListe(QStringView cell);
// For each column of the grid, the grid rows (indices into lignes) whose cells are the
// longest, at most parColonne of them, longest first: the cells a column must be wide
// enough to show whole. Cheap enough for a base of a hundred thousand sheets, where
// measuring every cell in its font would not be.
std::vector<std::vector<int>> lignesLesPlusLongues(const GridTable& grilleM,
                                                   const std::vector<int>& lignes, int parColonne);

// The Details command of the new-hardware dialog, around the editor.
// Before a creation: the dialog's name, serial number, model, address and kind over the
// values the editor was prepared with.
void PrepareDetailsCreation(EnteteFeuille& entete, const SaisieMateriel& materiel);
// Once the editor has closed: a saved sheet is copied back into the dialog, which then
// shows the hardware as described by that sheet. creation: the editor was opened on a
// new sheet. Returns whether the sheet was saved (the dialog then hides its Annuler).
bool RetourDetails(SaisieMateriel& materiel, const EnteteFeuille& entete, CodeSortie code,
                   bool creation);

} // namespace zolta
