#pragma once

#include "materiel/basem.h"

#include <QStringList>
#include <vector>

namespace zolta {

// The tables, the text store and the descriptor of a base as they were before sheets were
// appended to it (a load, an import), so that a failure halfway leaves no partial sheet
// behind for the next save to write. Writers it guards only append rows (or take the
// single free row of a table that has no other).
class BaseSnapshot {
public:
    explicit BaseSnapshot(BaseM& base);

    // Puts the tables and the descriptor back, and frees the note blocks made since.
    void restore(const std::vector<int>& createdBlocks);

private:
    struct Saved {
        GridTable* table;
        int rows;
        QStringList firstRow;
    };

    BaseM& base_;
    InfoBaseM info_;
    std::vector<Saved> saved_;
};

// The row a writer of whole sheets appends to a table: appending instead of looking for
// free rows keeps a load or an import to one pass; as with iGetClearLineGrid, a table still
// at its single free row gets it back.
int iLigneAjoutee(GridTable& table);

} // namespace zolta
