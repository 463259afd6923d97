#pragma once

#include "plans/typeicone.h"

#include <array>

namespace zolta {

// The strip of the ten kinds shown by the dialogs (panels ChoixMateriel(0..9) on
// PictureListe, scrolled by ScrollListe, whose tag holds the chosen kind).
struct BandeIcones {
    static constexpr int LargeurPanneau = 1215;
    static constexpr int ValeurMax = 16;

    int tag = 0;          // the chosen kind
    int valeur = 0;       // ScrollListe's value
    double leftImage = 0; // PictureListe's Left, twips
    std::array<bool, NbTypesIcone> actifs{true, true, true, true, true,
                                          true, true, true, true, true};

    bool estChoisi(int type) const { return type == tag; }
};

// Chooses a kind (-1 stands for kind 0) and scrolls the strip to show it.
void ChoisitTypeIcone(BandeIcones& bande, int type);
// Scrolls the strip to a value of its scroll bar (kept within 0 to 16).
void DefileBandeIcones(BandeIcones& bande, int valeur);
// Only the given kind can be chosen (the link dialog).
void RestreintBande(BandeIcones& bande, int type);
// The kind the arrow keys go to from the chosen one: the next one that can be chosen,
// pas kinds on (negative: backwards); the chosen kind itself at either end of the strip.
int iTypeVoisin(const BandeIcones& bande, int pas);

} // namespace zolta
