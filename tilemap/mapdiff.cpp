/*
 * Compares two maps over the columns and rows that both have, then groups the changed cells into
 * rectangles.
 */
#include "mapdiff.h"

#include <algorithm>

std::optional<std::string> codeAt(const MAP& map, int column, int row)
{
    if (column < 0 || row < 0 || column >= map.Cols() || row >= map.Rows())
        return std::nullopt;
    // The index uses this map's own width, so maps of different widths are compared by place:
    // column 1, row 2 is slot 21 with 10 columns, 41 with 20.
    return map.Item(std::int16_t(row * map.Cols() + column))->Image();
}

MapDiff diffMaps(const MAP& a, const MAP& b)
{
    MapDiff diff;
    diff.sizeBefore = {a.Cols(), a.Rows()};
    diff.sizeAfter = {b.Cols(), b.Rows()};
    const core::CellSize common = {std::min<std::int32_t>(a.Cols(), b.Cols()), std::min<std::int32_t>(a.Rows(), b.Rows())};
    for (int row = 0; row < common.height; ++row)
        for (int column = 0; column < common.width; ++column) {
            std::string before = *codeAt(a, column, row);
            std::string after = *codeAt(b, column, row);
            if (before != after)
                diff.changes.push_back({column, row, std::move(before), std::move(after)});
        }
    diff.rectangles = core::touchingRectangles(diff.changes, common);
    return diff;
}
