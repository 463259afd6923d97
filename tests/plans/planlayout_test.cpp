/*
 * Checks the plan window's layout functions: the width of the ListeM list, the placement of the
 * bottom bar, window size and scroll bars, keyboard steps on a 120 grid, zoom steps and fitting,
 * and scroll values. They are plain functions of sizes, so no fixture is needed.
 */
#include "plans/plan.h"
#include "plans/planlayout.h"

#include <gtest/gtest.h>

using namespace zolta;

TEST(PlanLayout, ListWidthGrowsWithTheWindow) {
    // The width is 1800 up to a 4860 window, grows in steps of 100 and 300 above that, and holds
    // at 2800 from 5561.
    const std::pair<int, int> cases[] = {{4000, 1800}, {4860, 1800}, {4861, 2100}, {5200, 2400},
                                         {5560, 2700}, {5561, 2800}, {9000, 2800}};
    for (const auto& [sw, largeur] : cases)
        EXPECT_EQ(iLargeurListeM(sw), largeur) << sw;
}

TEST(PlanLayout, BottomBar) {
    // For a 5200 × 3000 window and a 240 bar: the vertical scroll sits at 5200 - 240 with height
    // 2760, and the list is 2400 wide (the width for 5200). The coordinates follow the list, and
    // the horizontal scroll starts 990 later and ends 275 before the right edge.
    const PlacementControlesPlan r = PlaceControlesPlan(QSize(5200, 3000), 240);
    EXPECT_EQ(r.ScrollPlanV, QRect(4960, 0, 240, 2760));
    EXPECT_EQ(r.ListeM, QRect(0, 2760, 2400, 240));
    EXPECT_EQ(r.ZoneCoordonnee.topLeft(), QPoint(2400, 2760));
    EXPECT_EQ(r.PanelCache.topLeft(), QPoint(4960, 2760));
    EXPECT_EQ(r.ScrollPlanH, QRect(3390, 2760, 5200 - 3390 - 275, 240));

    // Coordinates longer than the panel widen it, at the horizontal scroll bar's expense;
    // shorter ones leave it as designed.
    const std::pair<int, int> largeurs[] = {{0, 990}, {700, 990}, {1500, 1500}};
    for (const auto& [demandee, obtenue] : largeurs) {
        const PlacementControlesPlan l = PlaceControlesPlan(QSize(8000, 3000), 240, demandee);
        EXPECT_EQ(l.ZoneCoordonnee, QRect(2800, 2760, obtenue, 240)) << demandee;
        EXPECT_EQ(l.ScrollPlanH.left(), 2800 + obtenue) << demandee;
        EXPECT_EQ(l.ScrollPlanH.right() + 1, 8000 - 275) << demandee;
    }
}

TEST(PlanLayout, SizesAndScrolling) {
    // Widths below 4560 are raised to 4560, and larger ones are kept.
    EXPECT_EQ(TailleFenetrePlan(QSize(3000, 1000)), QSize(4560, 2145));
    EXPECT_EQ(TailleFenetrePlan(QSize(8000, 1000)), QSize(8000, 2145));
    const QSize surface(11800, 7500);
    EXPECT_TRUE(bBarresDefilementActives(QSize(12000, 5000), surface));
    EXPECT_FALSE(bBarresDefilementActives(QSize(12000, 8000), surface));
    EXPECT_EQ(iDecalageDefilement(0, 11800, 5000), 0);
    // The offset is value/10 of (surface - window): 5 gives half of 6800. It is 0 when the surface
    // fits.
    EXPECT_EQ(iDecalageDefilement(5, 11800, 5000), 3400);
    EXPECT_EQ(iDecalageDefilement(10, 11800, 5000), 6800); // the far edge comes into view
    EXPECT_EQ(iDecalageDefilement(10, 4000, 5000), 0);
}

TEST(PlanLayout, KeyboardSteps) {
    const struct {
        // Without a step, ±1 moves to the next multiple of 120 (960 → 1080, -50 → 0). A step moves
        // by exactly that amount, and 0 stays put.
        int position, sens, pas, attendu;
    } cases[] = {
        {1000, 1, 0, 1080},  {1000, -1, 0, 960}, {960, 1, 0, 1080},  {960, -1, 0, 840},
        {0, -1, 0, -120},    {-50, 1, 0, 0},     {-50, -1, 0, -120}, {1000, 0, 0, 1000},
        {1000, 1, 15, 1015}, {1000, -1, 7, 993},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iPositionClavier(c.position, c.sens, c.pas), c.attendu)
            << c.position << " " << c.sens << " " << c.pas;
}

TEST(PlanLayout, ZoomSteps) {
    const struct {
        int zoom, suivant, precedent;
    } cases[] = {{25, 33, 25},    {30, 33, 25},    {50, 67, 33},   {100, 125, 75},
                 {110, 125, 100}, {200, 300, 150}, {400, 400, 300}};
    for (const auto& c : cases) {
        EXPECT_EQ(iZoomSuivant(c.zoom), c.suivant) << c.zoom;
        EXPECT_EQ(iZoomPrecedent(c.zoom), c.precedent) << c.zoom;
    }
    // The whole surface in the window, within the zoom's bounds.
    EXPECT_EQ(iZoomAjuste(QSize(11800, 7500), QSize(5900, 6000)), 50);
    EXPECT_EQ(iZoomAjuste(QSize(11800, 7500), QSize(11800, 3000)), 40);
    EXPECT_EQ(iZoomAjuste(QSize(11800, 7500), QSize(1000, 1000)), Plan::ZoomMin);
    EXPECT_EQ(iZoomAjuste(QSize(1000, 1000), QSize(20000, 20000)), Plan::ZoomMax);
    EXPECT_EQ(iZoomAjuste(QSize(1000, 1000), QSize()), 100);
    EXPECT_EQ(tailleZoomee(QSize(11800, 7500), 50), QSize(5900, 3750));
    // The scroll value that brings a point to a place of the window.
    EXPECT_EQ(iValeurDefilementVers(3000, 0, 11000, 1000), 3);
    EXPECT_EQ(iValeurDefilementVers(11000, 1000, 11000, 1000), 10);
    EXPECT_EQ(iValeurDefilementVers(500, 900, 11000, 1000), 0);
    EXPECT_EQ(iValeurDefilementVers(500, 0, 800, 1000), 0);
}
