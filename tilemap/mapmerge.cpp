/*
 * Builds a new map from a base and two changed versions of it, leaving all three as they are. The
 * size is settled first, because it decides which cells are visited; a size conflict ends the
 * merge with a copy of ours.
 */
#include "mapmerge.h"

#include "mapdiff.h"

#include "celldiff.h"
#include "threeway.h"

#include <optional>

namespace {

std::shared_ptr<MAP> copyOf(const MAP& map)
{
    auto copy = std::make_shared<MAP>();
    copy->CreateArray(map.Rows(), map.Cols());
    for (int cell = 0; cell < map.Rows() * map.Cols(); ++cell)
        copy->AddItem(map.Item(std::int16_t(cell))->Image(), map.Cols());
    return copy;
}

} // namespace

MapMerge mergeMaps(const MAP& base, const MAP& ours, const MAP& theirs)
{
    MapMerge merge;
    const core::ThreeWay<core::CellSize> size = core::threeWay(core::CellSize{base.Cols(), base.Rows()},
        core::CellSize{ours.Cols(), ours.Rows()}, core::CellSize{theirs.Cols(), theirs.Rows()});
    if (size.conflict) {
        merge.sizeConflict = true;
        merge.result = copyOf(ours);
        return merge;
    }
    merge.result = std::make_shared<MAP>();
    merge.result->CreateArray(std::int16_t(size.value.height), std::int16_t(size.value.width));
    // AddItem is given no position, so the codes must be added row by row.
    for (int row = 0; row < size.value.height; ++row)
        for (int column = 0; column < size.value.width; ++column) {
            const std::optional<std::string> before = codeAt(base, column, row);
            const std::optional<std::string> mine = codeAt(ours, column, row);
            const std::optional<std::string> other = codeAt(theirs, column, row);
            // A missing cell is replaced by the base's code: base 01, ours missing and theirs 02
            // give 02. A conflict therefore means both sides have the cell, which the dereferences
            // below rely on.
            const auto cell = core::threeWay(before, mine ? mine : before, other ? other : before);
            if (cell.conflict)
                merge.conflicts.push_back({column, row, before, *mine, *other});
            merge.result->AddItem(cell.value.value_or("00"), std::int16_t(size.value.width));
        }
    return merge;
}
