/*
 * Indexes numbered rectangles by grid cell. rects_ holds each item's rectangle at its number, and
 * cases_ maps a cell key to the items touching that cell. place takes an item out of the cells of
 * its old rectangle before adding it to those of the new one. dans gathers the items of the cells
 * a zone covers, keeps those that truly meet it, then sorts and removes duplicates, since an item
 * spanning several cells is met once per cell.
 */
#include "plans/grillespatiale.h"

#include <algorithm>

namespace zolta {

namespace {

// The cell of a coordinate, rounded down for negative ones too.
int caseDe(int v, int cote) {
    // Plain division truncates toward zero and would put -1 in cell 0. With cote 128: -1 and -128
    // give cell -1, and -129 gives -2.
    return v >= 0 ? v / cote : -((-v - 1) / cote) - 1;
}

} // namespace

// A side of at least 1 keeps caseDe from dividing by zero.
GrilleSpatiale::GrilleSpatiale(int cote) : cote_(std::max(cote, 1)) {}

quint64 GrilleSpatiale::cle(int x, int y) {
    // Going through quint32 keeps a negative cell number from filling the high bits, so x and y
    // stay apart in the key.
    return (static_cast<quint64>(static_cast<quint32>(x)) << 32) | static_cast<quint32>(y);
}

template <typename F> void GrilleSpatiale::pourChaqueCase(const QRect& rect, F&& f) const {
    const int x0 = caseDe(rect.left(), cote_);
    // QRect::right() and bottom() are the last pixel inside, so a rectangle at x 0 of width 128
    // ends at 127 and touches cell 0 only.
    const int x1 = caseDe(rect.right(), cote_);
    const int y0 = caseDe(rect.top(), cote_);
    const int y1 = caseDe(rect.bottom(), cote_);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            f(cle(x, y));
}

void GrilleSpatiale::place(int item, const QRect& rect) {
    if (item < 0)
        return;
    const auto n = static_cast<size_t>(item);
    // rects_ grows to the highest item number placed.
    if (n >= rects_.size())
        rects_.resize(n + 1);
    const QRect ancien = rects_[n];
    if (ancien == rect)
        return;
    if (!ancien.isEmpty()) {
        pourChaqueCase(ancien, [&](quint64 k) {
            const auto it = cases_.find(k);
            if (it == cases_.end())
                return;
            std::erase(it->second, item);
            if (it->second.empty())
                cases_.erase(it);
        });
    }
    rects_[n] = rect;
    // An empty rectangle is stored and sorted into no cell, which is how an item is taken out.
    if (!rect.isEmpty())
        pourChaqueCase(rect, [&](quint64 k) { cases_[k].push_back(item); });
}

void GrilleSpatiale::vide() {
    rects_.clear();
    cases_.clear();
}

QRect GrilleSpatiale::rect(int item) const {
    if (item < 0 || static_cast<size_t>(item) >= rects_.size())
        return QRect();
    return rects_[static_cast<size_t>(item)];
}

std::vector<int> GrilleSpatiale::dans(const QRect& zone) const {
    std::vector<int> trouves;
    if (zone.isEmpty())
        return trouves;
    pourChaqueCase(zone, [&](quint64 k) {
        const auto it = cases_.find(k);
        if (it == cases_.end())
            return;
        for (const int item : it->second)
            if (rects_[static_cast<size_t>(item)].intersects(zone))
                trouves.push_back(item);
    });
    std::sort(trouves.begin(), trouves.end());
    trouves.erase(std::unique(trouves.begin(), trouves.end()), trouves.end());
    return trouves;
}

} // namespace zolta
