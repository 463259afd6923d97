#include "plans/planlayout.h"

#include "plans/plan.h"

#include <algorithm>
#include <cstdlib>

namespace zolta {

int iLargeurListeM(int sw) {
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

} // namespace zolta
