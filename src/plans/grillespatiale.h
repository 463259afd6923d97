#pragma once

#include <QRect>

#include <unordered_map>
#include <vector>

namespace zolta {

// Numbered rectangles sorted into square cells of a grid, so that what lies in a zone is
// found among the few rectangles of the cells it covers: painting a small zone of a plan
// of thousands of icons, or finding the icon under the mouse, then costs the same as on a
// plan of ten.
class GrilleSpatiale {
public:
    explicit GrilleSpatiale(int cote = 128);

    // The rectangle of an item from now on; an empty one takes the item out.
    void place(int item, const QRect& rect);
    void vide();
    QRect rect(int item) const;

    // The items whose rectangle meets zone, in ascending order, each once.
    std::vector<int> dans(const QRect& zone) const;

private:
    template <typename F> void pourChaqueCase(const QRect& rect, F&& f) const;
    static quint64 cle(int x, int y);

    int cote_;
    std::vector<QRect> rects_;
    std::unordered_map<quint64, std::vector<int>> cases_;
};

} // namespace zolta
