#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace core {

// The size of a grid of cells: columns × rows.
struct CellSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const CellSize&) const = default;
};

// A place of a grid, column x and row y from 0.
struct CellPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A rectangle of cells, its corners included.
struct CellRectangle {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const CellRectangle&) const = default;
    std::int64_t cellCount() const { return std::int64_t(right - left + 1) * (bottom - top + 1); }
};

// A cell whose value differs between two grids.
template <class Value>
struct CellChange {
    std::int32_t x = 0;
    std::int32_t y = 0;
    Value before;
    Value after;
};

// What differs between two grids of one kind: their sizes, and the cells of the part
// both have, in row order, with the bounding rectangles of the changed cells that touch
// (a side or a corner), ordered by their top row, then their left column.
template <class Value>
struct CellDiff {
    CellSize sizeBefore;
    CellSize sizeAfter;
    std::vector<CellChange<Value>> changes;
    std::vector<CellRectangle> rectangles;

    bool equal() const { return sizeBefore == sizeAfter && changes.empty(); }
};

// The bounding rectangles of the groups of touching places, which lie in a grid of
// `size` and come in row order.
std::vector<CellRectangle> touchingRectangles(const std::vector<CellPlace>& places, CellSize size);

// The smallest rectangle that holds all of `rectangles`, which must not be empty.
CellRectangle boundingRectangle(const std::vector<CellRectangle>& rectangles);

template <class Value>
std::vector<CellRectangle> touchingRectangles(const std::vector<CellChange<Value>>& changes, CellSize size)
{
    std::vector<CellPlace> places;
    places.reserve(changes.size());
    for (const CellChange<Value>& change : changes)
        places.push_back({change.x, change.y});
    return touchingRectangles(places, size);
}

} // namespace core
