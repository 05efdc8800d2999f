#include "celldiff.h"

#include <algorithm>
#include <numeric>

namespace core {

namespace {

// Groups of touching places, as a forest of indices into the places.
class PlaceGroups {
public:
    explicit PlaceGroups(std::size_t count) : parent_(count) { std::iota(parent_.begin(), parent_.end(), std::size_t(0)); }

    std::size_t root(std::size_t place)
    {
        while (parent_[place] != place)
            place = parent_[place] = parent_[parent_[place]];
        return place;
    }
    void join(std::size_t a, std::size_t b) { parent_[root(a)] = root(b); }

private:
    std::vector<std::size_t> parent_;
};

} // namespace

std::vector<CellRectangle> touchingRectangles(const std::vector<CellPlace>& places, CellSize size)
{
    if (places.empty())
        return {};
    // The place index of each cell, -1 for none, over the rows the places span.
    const std::int32_t firstRow = places.front().y;
    const std::int32_t rows = places.back().y - firstRow + 1;
    std::vector<std::int32_t> indexAt(std::size_t(rows) * std::size_t(size.width), -1);
    const auto at = [&](std::int32_t x, std::int32_t y) -> std::int32_t& {
        return indexAt[std::size_t(y - firstRow) * std::size_t(size.width) + std::size_t(x)];
    };
    PlaceGroups groups(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto [x, y] = places[i];
        at(x, y) = std::int32_t(i);
        // The neighbours met before this place: to its left, and the three above it.
        const CellPlace earlier[] = {{x - 1, y}, {x - 1, y - 1}, {x, y - 1}, {x + 1, y - 1}};
        for (const CellPlace& neighbour : earlier)
            if (neighbour.x >= 0 && neighbour.x < size.width && neighbour.y >= firstRow && at(neighbour.x, neighbour.y) >= 0)
                groups.join(i, std::size_t(at(neighbour.x, neighbour.y)));
    }
    std::vector<std::int32_t> rectangleOfRoot(places.size(), -1);
    std::vector<CellRectangle> rectangles;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto [x, y] = places[i];
        std::int32_t& index = rectangleOfRoot[groups.root(i)];
        if (index < 0) {
            index = std::int32_t(rectangles.size());
            rectangles.push_back({x, y, x, y});
        }
        CellRectangle& r = rectangles[std::size_t(index)];
        r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
    }
    // A group is met first at its top row, but not always at its leftmost cell there.
    std::stable_sort(rectangles.begin(), rectangles.end(),
        [](const CellRectangle& a, const CellRectangle& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    return rectangles;
}

CellRectangle boundingRectangle(const std::vector<CellRectangle>& rectangles)
{
    CellRectangle bounds = rectangles.front();
    for (const CellRectangle& r : rectangles)
        bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
    return bounds;
}

} // namespace core
