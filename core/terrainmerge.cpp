/*
 * Merges two edited terrains against their common base by running threeWay() first on the size,
 * then on each cell of the fixed grid. takeHiddenCells() prepares a side that was read from a
 * file, and has to run before the merge, or cells beyond its rectangle would count as changes.
 */
#include "terrainmerge.h"

#include "terraindiff.h"
#include "threeway.h"

#include <algorithm>

namespace core {

TerrainMerge mergeTerrains(const TerrainMap& base, const TerrainMap& ours, const TerrainMap& theirs)
{
    TerrainMerge merge;
    // Starting as a copy of ours lets the size conflict and the skipped rows below leave at once
    // with ours in place.
    merge.result = std::make_unique<TerrainMap>(ours);
    const ThreeWay<CellSize> size = threeWay(CellSize{base.width, base.height}, {ours.width, ours.height}, {theirs.width, theirs.height});
    if (size.conflict) {
        merge.sizeConflict = true;
        return merge;
    }
    TerrainMap& result = *merge.result;
    result.width = size.value.width;
    result.height = size.value.height;
    for (int y = 0; y < TerrainGrid::side; ++y) {
        const std::int16_t* baseRow = base.cells.row(y);
        const std::int16_t* oursRow = ours.cells.row(y);
        const std::int16_t* theirsRow = theirs.cells.row(y);
        // Rows that theirs left alone are ours already.
        if (std::equal(baseRow, baseRow + TerrainGrid::side, theirsRow))
            continue;
        std::int16_t* resultRow = result.cells.row(y);
        for (int x = 0; x < TerrainGrid::side; ++x) {
            const ThreeWay<std::int16_t> cell = threeWay(baseRow[x], oursRow[x], theirsRow[x]);
            resultRow[x] = cell.value;
            if (cell.conflict)
                merge.conflicts.push_back({x, y, baseRow[x], oursRow[x], theirsRow[x]});
        }
    }
    return merge;
}

void takeHiddenCells(TerrainMap& side, const TerrainMap& base)
{
    // For a 3 × 3 size, rows 0 to 2 are copied from column 3 on and later rows from column 0.
    const CellSize inGrid = sizeInGrid(side);
    for (int y = 0; y < TerrainGrid::side; ++y) {
        const int from = y < inGrid.height ? inGrid.width : 0;
        std::copy(base.cells.row(y) + from, base.cells.row(y) + TerrainGrid::side, side.cells.row(y) + from);
    }
}

} // namespace core
