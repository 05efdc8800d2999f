/*
 * Applies, reverts and merges recorded changes to a terrain. setCell writes to the terrain as it
 * records, whereas ofSize only records, so its size takes effect at redo. redo and undo write
 * stored numbers without comparing them with the terrain's, so edits must be undone in reverse
 * order of their making.
 */
#include "terrainedit.h"

#include <algorithm>

namespace core {

namespace {

// `numbers` must hold width × height values, row by row, for a rectangle already clipped to the
// grid, as nothing is checked here.
void copyRectangle(const TerrainEdit::Rectangle& rectangle, const std::vector<std::int16_t>& numbers, TerrainGrid& grid)
{
    const std::int16_t* from = numbers.data();
    for (int y = rectangle.top; y < rectangle.top + rectangle.height; ++y, from += rectangle.width)
        std::copy(from, from + rectangle.width, grid.row(y) + rectangle.left);
}

} // namespace

TerrainEdit TerrainEdit::ofSize(const TerrainMap& terrain, std::int32_t width, std::int32_t height)
{
    TerrainEdit edit;
    edit.sizeBefore_ = {terrain.width, terrain.height};
    edit.sizeAfter_ = {width, height};
    return edit;
}

void TerrainEdit::setCell(TerrainMap& terrain, std::int64_t x, std::int64_t y, std::int16_t value)
{
    const std::optional<std::int16_t> before = terrain.cells.at(x, y);
    if (!before || *before == value)
        return;
    // The number before is taken at each change: 5 set to 7, then to 9, leaves the entries 5→7 and
    // 7→9.
    cells_.push_back({std::int32_t(x), std::int32_t(y), *before, value});
    terrain.cells(int(x), int(y)) = value;
}

bool TerrainEdit::absorb(const TerrainEdit& later)
{
    // An edit without cells passes too, such as a fill clipped to nothing.
    const auto isStroke = [](const TerrainEdit& edit) { return edit.rectangle_.width * edit.rectangle_.height == 0 && !edit.changesSize(); };
    if (!isStroke(*this) || !isStroke(later))
        return false;
    cells_.insert(cells_.end(), later.cells_.begin(), later.cells_.end());
    return true;
}

bool TerrainEdit::changesNothing() const
{
    // Any single change counts, even when a later one restores the number.
    return cells_.empty() && before_ == after_ && sizeBefore_ == sizeAfter_;
}

void TerrainEdit::redo(TerrainMap& terrain) const
{
    copyRectangle(rectangle_, after_, terrain.cells);
    for (const CellChange& change : cells_)
        terrain.cells(change.x, change.y) = change.after;
    if (!(sizeBefore_ == sizeAfter_)) {
        terrain.width = sizeAfter_.width;
        terrain.height = sizeAfter_.height;
    }
}

// Backwards, so that a cell changed twice gets back its first number.
void TerrainEdit::undo(TerrainMap& terrain) const
{
    if (!(sizeBefore_ == sizeAfter_)) {
        terrain.width = sizeBefore_.width;
        terrain.height = sizeBefore_.height;
    }
    for (auto change = cells_.rbegin(); change != cells_.rend(); ++change)
        terrain.cells(change->x, change->y) = change->before;
    // The rectangle comes last, mirroring redo, which writes it first.
    copyRectangle(rectangle_, before_, terrain.cells);
}

std::size_t TerrainEdit::keptBytes() const
{
    // Capacity, not size, counts the memory really held.
    return (before_.capacity() + after_.capacity()) * sizeof(std::int16_t) + cells_.capacity() * sizeof(CellChange);
}

} // namespace core
