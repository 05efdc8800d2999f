#pragma once

#include "celldiff.h"
#include "terrainmap.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace core {

// A cell changed on both sides of a merge to different values.
struct CellConflict {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int16_t base = 0;
    std::int16_t ours = 0;
    std::int16_t theirs = 0;
};

// The result of a three-way merge of terrains.
struct TerrainMerge {
    std::unique_ptr<TerrainMap> result;
    // Both sides changed the size, to different sizes: the result is ours, whole.
    bool sizeConflict = false;
    // The cells both sides changed to different values, in row order; each keeps ours.
    std::vector<CellConflict> conflicts;

    bool clean() const { return !sizeConflict && conflicts.empty(); }
};

// Merges, cell by cell over the whole grid (the cells outside the rectangles too), the
// changes from `base` to `ours` and to `theirs`: a cell or the size changed on one side
// takes that side's, changed on both to the same takes it, changed on both differently
// is a conflict that keeps ours. A size conflict keeps ours whole.
TerrainMerge mergeTerrains(const TerrainMap& base, const TerrainMap& ours, const TerrainMap& theirs);

// A terrain read from a file holds only its rectangle; the cells beyond it are taken
// from `base`, as the side did not change them.
void takeHiddenCells(TerrainMap& side, const TerrainMap& base);

} // namespace core
