/*
 * Pure arithmetic of the plan window in twips and scroll steps: where the bottom bar and scroll
 * bars go, how a scroll value of 0 to 10 maps to an offset and back, the zoom steps and the
 * arrow-key grid. No widget or Plan is touched, and iDefilementPourVoir and iValeurDefilementVers
 * both rest on iDecalageDefilement, so all three agree on what a scroll value shows.
 */
#include "plans/planlayout.h"

#include "plans/plan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zolta {

int iLargeurListeM(int sw) {
    // The first threshold that sw exceeds wins, counting down: sw 5000 passes 4960, giving 1800 +
    // 400 = 2200, while 4860 or less keeps 1800.
    for (int seuil = 5560, extra = 1000; extra >= 300; seuil -= 100, extra -= 100)
        if (sw > seuil)
            return LargeurBaseListeM + extra;
    return LargeurBaseListeM;
}

PlacementControlesPlan PlaceControlesPlan(QSize interieur, int epaisseur, int largeurCoordonnees) {
    const int sw = interieur.width();
    const int sh = interieur.height();
    PlacementControlesPlan r;
    const int largeurListe = iLargeurListeM(sw);
    r.ScrollPlanV = QRect(sw - epaisseur, 0, epaisseur, sh - epaisseur);
    const int bas = sh - epaisseur;
    r.ListeM = QRect(0, bas, largeurListe, epaisseur);
    const int largeurZone = std::max(LargeurZoneCoordonnee, largeurCoordonnees);
    r.ZoneCoordonnee = QRect(largeurListe, bas, largeurZone, epaisseur);
    r.PanelCache = QRect(r.ScrollPlanV.left(), bas, CotePanelCache, CotePanelCache);
    const int gauche = largeurZone + largeurListe;
    // The horizontal bar fills what the list and the coordinates leave before the corner square; a
    // window too narrow gives it width 0, not a negative one.
    r.ScrollPlanH = QRect(gauche, bas, std::max(0, sw - (gauche + CotePanelCache)), epaisseur);
    return r;
}

QSize TailleFenetrePlan(QSize demandee) {
    return QSize(std::max(demandee.width(), TailleMinimalePlan.width()),
                 std::max(demandee.height(), TailleMinimalePlan.height()));
}

bool bBarresDefilementActives(QSize fenetre, QSize surface) {
    return !(fenetre.width() > surface.width() && fenetre.height() > surface.height());
}

int iDecalageDefilement(int valeur, int surface, int fenetre) {
    if (surface <= fenetre)
        return 0;
    valeur = std::clamp(valeur, 0, Plan::DefilementMax);
    // Computed in long long so a large surface times 10 cannot overflow: surface 11800, window
    // 7000, value 5 gives 5 * 4800 / 10 = 2400.
    return static_cast<int>(static_cast<long long>(valeur) * (surface - fenetre) /
                            Plan::DefilementMax);
}

int iDefilementPourVoir(int actuel, int debut, int taille, int surface, int fenetre) {
    const auto visible = [&](int valeur) {
        const int decalage = iDecalageDefilement(valeur, surface, fenetre);
        return debut >= decalage && debut + taille <= decalage + fenetre;
    };
    actuel = std::clamp(actuel, 0, Plan::DefilementMax);
    if (surface <= fenetre || visible(actuel))
        return actuel;
    // Centres are compared doubled so odd sizes need no halves; the strict < keeps the lowest
    // value on a tie.
    const long long milieu = 2LL * debut + taille;
    int meilleur = actuel;
    long long ecart = -1;
    for (int valeur = 0; valeur <= Plan::DefilementMax; ++valeur) {
        const long long centre = 2LL * iDecalageDefilement(valeur, surface, fenetre) + fenetre;
        const long long e = std::abs(centre - milieu);
        if (ecart < 0 || e < ecart) {
            ecart = e;
            meilleur = valeur;
        }
    }
    return meilleur;
}

namespace {

constexpr int kPasZoom[] = {25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400};

} // namespace

int iZoomSuivant(int zoom) {
    for (const int pas : kPasZoom)
        if (pas > zoom)
            return pas;
    // At or past the last step the zoom stays at ZoomMax; a zoom between steps, such as 80, goes
    // up to 100.
    return Plan::ZoomMax;
}

int iZoomPrecedent(int zoom) {
    int precedent = Plan::ZoomMin;
    for (const int pas : kPasZoom)
        if (pas < zoom)
            precedent = pas;
    // With no step below, such as 25, ZoomMin; 80 goes back to 75.
    return precedent;
}

int iZoomAjuste(QSize surface, QSize visible) {
    if (surface.isEmpty() || visible.isEmpty())
        return 100;
    const long long horizontal = 100LL * visible.width() / surface.width();
    const long long vertical = 100LL * visible.height() / surface.height();
    // The smaller ratio, rounded down, so both sizes fit: 11800 x 7500 shown in 7000 x 4000 gives
    // 59 and 53, so 53.
    return static_cast<int>(
        std::clamp<long long>(std::min(horizontal, vertical), Plan::ZoomMin, Plan::ZoomMax));
}

QSize tailleZoomee(QSize twips, int zoom) {
    return QSize(static_cast<int>(static_cast<long long>(twips.width()) * zoom / 100),
                 static_cast<int>(static_cast<long long>(twips.height()) * zoom / 100));
}

int iValeurDefilementVers(int point, int place, int surface, int fenetre) {
    if (surface <= fenetre)
        return 0;
    // The inverse of iDecalageDefilement for an offset of point - place: point 5000 brought to
    // place 2600 on surface 11800 with window 7000 gives 2400 * 10 / 4800 = 5.
    const double valeur =
        static_cast<double>(point - place) * Plan::DefilementMax / (surface - fenetre);
    return std::clamp(static_cast<int>(std::lround(valeur)), 0, Plan::DefilementMax);
}

int iPositionClavier(int position, int sens, int pas) {
    if (sens == 0)
        return position;
    if (pas > 0)
        return position + sens * pas;
    const int g = PasGrilleClavier;
    // The grid line before the place (floor, also for a negative place), then the next one.
    const int avant = position >= 0 ? position / g * g : -((-position + g - 1) / g * g);
    // With g 120: from 250, -1 goes to 240 and +1 to 360; from 240, -1 goes to 120; from -50 the
    // line before is -120, so +1 gives 0.
    if (sens < 0)
        return avant == position ? position - g : avant;
    return avant + g;
}

} // namespace zolta
