#pragma once

#include "map.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A cell changed on both sides of a merge to different codes.
struct MapCellConflict {
    int column = 0;
    int row = 0;
    std::optional<std::string> base; // none where the base has no such cell
    std::string ours;
    std::string theirs;
};

// The result of a three-way merge of tile maps.
struct MapMerge {
    std::shared_ptr<MAP> result;
    // Both sides changed the size, to different sizes: the result is ours, whole.
    bool sizeConflict = false;
    // The cells both sides changed to different codes, in row order; each keeps ours.
    std::vector<MapCellConflict> conflicts;

    bool clean() const { return !sizeConflict && conflicts.empty(); }
};

// Merges, cell by cell, the changes from `base` to `ours` and to `theirs`, a cell being
// known by its column and row: a cell or the size changed on one side takes that side's,
// changed on both to the same takes it, changed on both differently is a conflict that
// keeps ours. A side that lacks a cell of the result, being smaller, did not change it.
// A size conflict keeps ours whole.
MapMerge mergeMaps(const MAP& base, const MAP& ours, const MAP& theirs);
