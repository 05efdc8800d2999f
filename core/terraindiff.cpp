/*
 * Finds the cells that differ between two terrains, row by row, then groups them into rectangles.
 * The declared sizes go into the diff unchanged. The loops use sizes clamped to the grid, so they
 * read no row or cell beyond it.
 */
#include "terraindiff.h"

#include <algorithm>

namespace core {

CellSize sizeInGrid(const TerrainMap& terrain)
{
    // A declared width of 1200 counts as 1001, and a negative one as 0.
    return {std::clamp<std::int32_t>(terrain.width, 0, TerrainGrid::side), std::clamp<std::int32_t>(terrain.height, 0, TerrainGrid::side)};
}

TerrainDiff diffTerrains(const TerrainMap& a, const TerrainMap& b)
{
    TerrainDiff diff;
    diff.sizeBefore = {a.width, a.height};
    diff.sizeAfter = {b.width, b.height};
    const CellSize common = {std::min(sizeInGrid(a).width, sizeInGrid(b).width), std::min(sizeInGrid(a).height, sizeInGrid(b).height)};
    for (int y = 0; y < common.height; ++y) {
        const std::int16_t* before = a.cells.row(y);
        const std::int16_t* after = b.cells.row(y);
        // Most rows are the same: compare them whole before looking for their cells.
        if (std::equal(before, before + common.width, after))
            continue;
        for (int x = 0; x < common.width; ++x)
            if (before[x] != after[x])
                diff.changes.push_back({x, y, before[x], after[x]});
    }
    diff.rectangles = touchingRectangles(diff.changes, common);
    return diff;
}

} // namespace core
