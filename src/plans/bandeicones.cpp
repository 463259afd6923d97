/*
 * Keeps the kind strip's chosen kind, scroll value and image offset in step, and limits which
 * kinds the arrow keys can reach.
 */
#include "plans/bandeicones.h"

#include <algorithm>

namespace zolta {

void ChoisitTypeIcone(BandeIcones& bande, int type) {
    if (type == bande.tag)
        return;
    const int k = type == -1 ? 0 : type;
    if (!bTypeIconeValide(k))
        return;
    bande.tag = k;
    // Kinds 0 and 1 both show the start of the strip; kind 9 its end.
    DefileBandeIcones(bande, k == 0 ? 0 : 2 * k - 2);
}

void DefileBandeIcones(BandeIcones& bande, int valeur) {
    bande.valeur = std::clamp(valeur, 0, BandeIcones::ValeurMax);
    // Each scroll step moves the image left by half a panel less 10 twips: value 16 puts Left at
    // 16 × −597.5 = −9560.
    bande.leftImage = bande.valeur * (10 - BandeIcones::LargeurPanneau / 2.0);
}

void RestreintBande(BandeIcones& bande, int type) {
    for (int i = 0; i < NbTypesIcone; ++i)
        bande.actifs[static_cast<std::size_t>(i)] = i == type;
}

int iTypeVoisin(const BandeIcones& bande, int pas) {
    if (pas == 0)
        return bande.tag;
    const int sens = pas > 0 ? 1 : -1;
    int trouve = bande.tag;
    int restants = pas * sens;
    // The walk stops at the strip's end even with steps left, so it returns the last choosable
    // kind it passed, or the chosen one when none was passed.
    for (int type = bande.tag + sens; restants > 0 && bTypeIconeValide(type); type += sens) {
        if (!bande.actifs[static_cast<std::size_t>(type)])
            continue;
        trouve = type;
        --restants;
    }
    return trouve;
}

} // namespace zolta
