#pragma once

#include "core/gridtable.h"
#include "materiel/colonnes.h"

namespace zolta {

// The tables of the hardware base, alive for the whole run; loading another base
// empties them. Their columns are named in colonnes.h.
struct GrilleForm {
    GridTable Grille_M{ColM::NbColonnes};
    GridTable SYSTEME_Grille{ColSysteme::NbColonnes};
    GridTable ECS_Grille{ColEcs::NbColonnes};
    GridTable RESEAU_Grille{ColReseau::NbColonnes};
    GridTable INTERNE_Grille{ColInterne::NbColonnes};
    GridTable SUPPORTS_Grille{ColSupports::NbColonnes};
    GridTable USER_Grille{ColUser::NbColonnes};
    GridTable PERIPH_Grille{ColPeriph::NbColonnes};
    GridTable NOTE_Grille{ColNote::NbColonnes};
    GridTable SOFT_Grille{ColListe::NbColonnes};
    GridTable Locale_Grille{ColListe::NbColonnes};
    GridTable Remote_Grille{ColListe::NbColonnes};
    GridTable ListeDD_Grille{ColListe::NbColonnes};
    GridTable ListeFloppy_Grille{ColListe::NbColonnes};
    GridTable Grille_I{ColIntervention::NbColonnes}; // interventions: never filled
};

} // namespace zolta
