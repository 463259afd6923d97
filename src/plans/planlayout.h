#pragma once

#include <QRect>
#include <QSize>

namespace zolta {

// The arithmetic of the plan window, in twips, kept apart from the widgets.
struct PlacementControlesPlan {
    QRect ListeM;
    QRect ZoneCoordonnee;
    QRect PanelCache;
    QRect ScrollPlanH;
    QRect ScrollPlanV;
};

constexpr QSize TailleMinimalePlan{4560, 2145};
constexpr int LargeurBaseListeM = 1800;
constexpr int LargeurZoneCoordonnee = 990;
constexpr int CotePanelCache = 275;

// The width of ListeM for a window of inner width sw: it grows in steps of 100 twips
// from 4860 to 5560.
int iLargeurListeM(int sw);
// PlaceControlesPlan: the bottom bar and the vertical scroll bar for the window's inner
// size; epaisseur is the thickness of the scroll bars. largeurCoordonnees is what the
// coordinates panel needs to show the surface's farthest point whole: the panel keeps
// its 990 twips unless that is more, and the horizontal scroll bar gives up the rest.
PlacementControlesPlan PlaceControlesPlan(QSize interieur, int epaisseur,
                                          int largeurCoordonnees = 0);
// A normal window is never smaller than 4560 x 2145.
QSize TailleFenetrePlan(QSize demandee);
// The scroll bars are disabled only when the window is wider and higher than the surface.
bool bBarresDefilementActives(QSize fenetre, QSize surface);
// How far the surface moves for a scroll value of 0 to 10: an even step that brings the
// far edge of the surface into view at 10; 0 when the surface fits the window.
int iDecalageDefilement(int valeur, int surface, int fenetre);
// The scroll value (0 to 10) that shows the span [debut, debut + taille[ of the surface in
// the window: the current one when it already does, otherwise the one that brings the
// span nearest the middle of the window.
int iDefilementPourVoir(int actuel, int debut, int taille, int surface, int fenetre);

// The arrow keys move an icon in twips: to the next line of a grid of PasGrilleClavier
// (480 / 4, a quarter of an icon) in the direction sens (-1 or 1), a place off the grid
// coming onto it first; with Shift by `pas`, one pixel of the view. Sens 0 keeps the place.
constexpr int PasGrilleClavier = 120;
int iPositionClavier(int position, int sens, int pas = 0);

// The zoom of the plan window, in percent, between Plan::ZoomMin and Plan::ZoomMax: its
// steps up and down (25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400), and the zoom at
// which the whole surface shows in the visible part of the window (both sizes in twips,
// as at 100 %).
int iZoomSuivant(int zoom);
int iZoomPrecedent(int zoom);
int iZoomAjuste(QSize surface, QSize visible);
// A size in twips as the zoom shows it (twips at 100 %).
QSize tailleZoomee(QSize twips, int zoom);
// The scroll value (0 to 10) that brings a point as close as it can to a place of the
// visible part: the point at `point` of a surface of that size, to `place` of a window
// that shows `fenetre` of it (all in the same unit).
int iValeurDefilementVers(int point, int place, int surface, int fenetre);

} // namespace zolta
