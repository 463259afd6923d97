/*
 * Records each listed table's row count, the first row of any table with fewer than two rows, and
 * the descriptor; restore truncates the tables, puts those first rows back, frees the given note
 * blocks and resets the descriptor.
 */
#include "materiel/basesnapshot.h"

namespace zolta {

BaseSnapshot::BaseSnapshot(BaseM& base) : base_(base), info_(base.info) {
    GrilleForm& g = base_.grilles;
    for (GridTable* table :
         {&g.Grille_M, &g.SYSTEME_Grille, &g.ECS_Grille, &g.RESEAU_Grille, &g.INTERNE_Grille,
          &g.SUPPORTS_Grille, &g.USER_Grille, &g.PERIPH_Grille, &g.NOTE_Grille, &g.SOFT_Grille,
          &g.Locale_Grille, &g.Remote_Grille, &g.ListeDD_Grille, &g.ListeFloppy_Grille}) {
        Saved saved{table, table->rows(), {}};
        // A lone row may be the free row a writer fills in place, so its cells are kept;
        // truncating alone would not undo that.
        if (table->rows() < 2)
            for (int col = 0; col < table->cols(); ++col)
                saved.firstRow << table->cell(0, col);
        saved_.push_back(std::move(saved));
    }
}

void BaseSnapshot::restore(const std::vector<int>& createdBlocks) {
    for (const Saved& saved : saved_) {
        saved.table->setRowCount(saved.rows);
        if (!saved.firstRow.isEmpty())
            saved.table->setRow(0, saved.firstRow);
    }
    for (int block : createdBlocks)
        base_.textes.sLibereTexte(block);
    base_.info = info_;
}

int iLigneAjoutee(GridTable& table) {
    // A single row with a free number cell is reused (returns 0); otherwise a row is appended and
    // its index returned.
    if (table.rows() < 2 && bLigneLibre(table, 0, kColonneNumero))
        return 0;
    table.appendRow();
    return table.rows() - 1;
}

} // namespace zolta
