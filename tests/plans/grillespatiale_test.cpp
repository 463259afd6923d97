/*
 * Checks GrilleSpatiale against a brute-force scan over 400 placed rectangles, some of them then
 * moved or removed. For every zone, dans must return the ids of the non-empty rectangles that
 * intersect it, in ascending order.
 */
#include "plans/grillespatiale.h"

#include <gtest/gtest.h>

using namespace zolta;

// The grid answers as a scan of every rectangle would, for zones across cell edges, on
// negative coordinates, and after moves and removals.
TEST(GrilleSpatiale, TrouveCeQueTrouveUnParcours) {
    GrilleSpatiale grille(50);
    std::vector<QRect> rects;
    for (int i = 0; i < 400; ++i) {
        // x runs from -100 to 799 and y from -60 to 639, so some rectangles lie on negative
        // coordinates and straddle the 50-unit cell edges.
        const QRect r((i * 37) % 900 - 100, (i * 53) % 700 - 60, 10 + i % 90, 5 + i % 40);
        rects.push_back(r);
        grille.place(i, r);
    }
    // Some move, some go.
    for (int i = 0; i < 400; i += 7) {
        rects[static_cast<size_t>(i)].translate(i % 3 * 60 - 60, 35);
        grille.place(i, rects[static_cast<size_t>(i)]);
    }
    for (int i = 3; i < 400; i += 11) {
        rects[static_cast<size_t>(i)] = QRect();
        // Placing an empty rect removes the id. Indices such as 14 are moved first and then
        // removed.
        grille.place(i, QRect());
    }
    const std::vector<QRect> zones = {
        QRect(0, 0, 1, 1),       QRect(-120, -80, 40, 40),      QRect(49, 49, 2, 2),
        QRect(100, 100, 300, 5), QRect(-200, -200, 1400, 1200), QRect(5000, 5000, 10, 10)};
    for (const QRect& zone : zones) {
        std::vector<int> attendus;
        for (int i = 0; i < 400; ++i)
            if (!rects[static_cast<size_t>(i)].isEmpty() &&
                rects[static_cast<size_t>(i)].intersects(zone))
                attendus.push_back(i);
        EXPECT_EQ(grille.dans(zone), attendus) << zone.x() << "," << zone.y();
    }
    // Rect 7 starts at (159, 311), 17 by 12. Since 7 % 3 = 1, dx is 0, so it moved to (159, 346).
    EXPECT_EQ(grille.rect(7), rects[7]);
    grille.vide();
    EXPECT_TRUE(grille.dans(QRect(-200, -200, 1400, 1200)).empty());
}
