/*
 * Puts an edit into a terrain and takes it out again. redo writes the rectangle, the runs, the
 * single cells and then the size; undo goes through them in the opposite order, so overlapping
 * parts get back their first numbers. Both write to the grid unchecked, so an edit's cells must
 * already lie in it. A stroke changes the terrain while it is recorded, through setCell, and
 * absorb joins two strokes into one.
 */
#include "terrainedit.h"

#include <algorithm>

namespace core {

namespace {

void copyRectangle(const TerrainEdit::Rectangle& rectangle, const std::vector<std::int16_t>& numbers, TerrainGrid& grid)
{
    const std::int16_t* from = numbers.data();
    for (int y = rectangle.top; y < rectangle.top + rectangle.height; ++y, from += rectangle.width)
        std::copy(from, from + rectangle.width, grid.row(y) + rectangle.left);
}

// The numbers after of `runs`: one a cell, or the one number they all get.
void writeRunsAfter(const std::vector<CellRun>& runs, const std::vector<std::int16_t>& numbers, TerrainGrid& grid)
{
    if (numbers.size() == 1) {
        for (const CellRun& run : runs)
            std::fill(grid.row(run.y) + run.left, grid.row(run.y) + run.right, numbers.front());
        return;
    }
    const std::int16_t* from = numbers.data();
    for (const CellRun& run : runs) {
        std::copy(from, from + (run.right - run.left), grid.row(run.y) + run.left);
        from += run.right - run.left;
    }
}

// The numbers before of `runs`, backwards, so that a cell in two runs gets back the
// number it had first.
void writeRunsBefore(const std::vector<CellRun>& runs, const std::vector<std::int16_t>& numbers, TerrainGrid& grid)
{
    // The numbers lie in run order, so the walk starts at their end: with runs of 3 and 2 cells,
    // the second takes numbers 3 and 4, then the first takes 0 to 2.
    const std::int16_t* end = numbers.data() + numbers.size();
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        end -= run->right - run->left;
        std::copy(end, end + (run->right - run->left), grid.row(run->y) + run->left);
    }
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
    // at() gives nothing beyond the grid, so the narrowing casts below keep the coordinates.
    const std::optional<std::int16_t> before = terrain.cells.at(x, y);
    if (!before || *before == value)
        return;
    cells_.push_back({std::int32_t(x), std::int32_t(y), *before, value});
    terrain.cells(int(x), int(y)) = value;
}

bool TerrainEdit::absorb(const TerrainEdit& later)
{
    const auto isStroke = [](const TerrainEdit& edit) {
        // An edit with nothing in it counts as a stroke too.
        return edit.rectangle_.width * edit.rectangle_.height == 0 && edit.runs_.runs.empty() && !edit.changesSize();
    };
    if (!isStroke(*this) || !isStroke(later))
        return false;
    cells_.insert(cells_.end(), later.cells_.begin(), later.cells_.end());
    return true;
}

bool TerrainEdit::changesNothing() const
{
    // A stroke that takes a cell from 1 to 2 and back to 1 still counts as a change, since both
    // steps stay in cells_.
    return cells_.empty() && runs_.runs.empty() && before_ == after_ && sizeBefore_ == sizeAfter_;
}

void TerrainEdit::redo(TerrainMap& terrain) const
{
    copyRectangle(rectangle_, after_, terrain.cells);
    writeRunsAfter(runs_.runs, runs_.after, terrain.cells);
    for (const CellChange& change : cells_)
        terrain.cells(change.x, change.y) = change.after;
    // Fills and strokes leave both sizes at 0 × 0, which must not overwrite the terrain's own
    // size.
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
    writeRunsBefore(runs_.runs, runs_.before, terrain.cells);
    copyRectangle(rectangle_, before_, terrain.cells);
}

std::size_t TerrainEdit::keptBytes() const
{
    // Capacity, not size, tells how much memory the vectors hold.
    const std::size_t numbers = before_.capacity() + after_.capacity() + runs_.before.capacity() + runs_.after.capacity();
    return numbers * sizeof(std::int16_t) + runs_.runs.capacity() * sizeof(CellRun) + cells_.capacity() * sizeof(CellChange);
}

} // namespace core
