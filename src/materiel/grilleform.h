#pragma once

#include "core/gridtable.h"

namespace zolta {

// The tables of the hardware base, alive for the whole run; loading another base
// empties them. Column meanings are documented with the reader and the writer.
struct GrilleForm {
    GridTable Grille_M{11};
    GridTable SYSTEME_Grille{16};
    GridTable ECS_Grille{14};
    GridTable RESEAU_Grille{14};
    GridTable INTERNE_Grille{21};
    GridTable SUPPORTS_Grille{6};
    GridTable USER_Grille{9};
    GridTable PERIPH_Grille{10};
    GridTable NOTE_Grille{2};
    GridTable SOFT_Grille{2};
    GridTable Locale_Grille{2};
    GridTable Remote_Grille{2};
    GridTable ListeDD_Grille{2};
    GridTable ListeFloppy_Grille{2};
    GridTable Grille_I{22}; // interventions: never filled, read by the consultation window
};

} // namespace zolta
