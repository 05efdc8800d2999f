#pragma once

#include "brushsquare.h"
#include "cellregion.h"
#include "terrainmap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class ByteReader;
class ByteWriter;
struct TerrainStep;

// One edit of a terrain as a diff: the cells it changes, each with its number before
// and after, and the size before and after. Its cells are a rectangle, kept row by row
// (the fills and the paste), runs of the cells a region fill changes (the bucket), or
// single cells in the order they were changed (a stroke); cells beyond the grid are
// never part of it.
class TerrainEdit {
public:
    struct Rectangle {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    // The cells of the rectangle at (`left`, `top`), as far as it lies in the grid, set
    // to what `valueAt(x, y)` gives; a cell given no value keeps its number.
    template <class ValueAt>
    static TerrainEdit ofRectangle(const TerrainGrid& grid, std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height, ValueAt valueAt);
    // The cells of `runs` that `valueAt(x, y)` gives another number, set to it: only the
    // changed cells are kept, as runs of them with their numbers before, and their
    // numbers after, or the one number when they all get the same.
    template <class ValueAt>
    static TerrainEdit ofRuns(const TerrainGrid& grid, const std::vector<CellRun>& runs, ValueAt valueAt);
    // The size set to `width` × `height`; the cells stay.
    static TerrainEdit ofSize(const TerrainMap& terrain, std::int32_t width, std::int32_t height);

    // Sets a single cell of `terrain` and adds it to the edit, when it lies in the grid
    // and the value differs from its number.
    void setCell(TerrainMap& terrain, std::int64_t x, std::int64_t y, std::int16_t value);
    // Sets each cell of `square` that `valueAt(x, y)` gives a number as setCell does,
    // row by row: a brush step of a stroke.
    template <class ValueAt>
    void setCells(TerrainMap& terrain, const CellSquare& square, ValueAt valueAt);

    // Takes in a later stroke's cells as the next cells of this stroke; false, changing
    // nothing, unless both are strokes that keep the size.
    bool absorb(const TerrainEdit& later);

    bool changesNothing() const;
    void redo(TerrainMap& terrain) const;
    void undo(TerrainMap& terrain) const;
    // The memory the edit keeps beyond its own object.
    std::size_t keptBytes() const;

    const Rectangle& rectangle() const { return rectangle_; }
    std::size_t singleCells() const { return cells_.size(); }
    // The runs of changed cells of a region fill.
    const std::vector<CellRun>& runs() const { return runs_.runs; }
    bool changesSize() const { return !(sizeBefore_ == sizeAfter_); }
    // Calls `visit(x, y)` for each cell of the edit: the rectangle's, the runs', then the
    // single ones.
    template <class Visit>
    void forEachCell(Visit visit) const;

private:
    // The edit's bytes in a journal, and back (terrainjournal.cpp): reading takes the
    // edit at the reader's place, leaving it just past the edit.
    friend std::string encodeTerrainEdit(const TerrainEdit& edit);
    friend std::optional<TerrainEdit> decodeTerrainEdit(std::string_view bytes);
    friend std::optional<TerrainStep> decodeTerrainStep(std::string_view bytes);
    void write(ByteWriter& out) const;
    static std::optional<TerrainEdit> read(ByteReader& in);
    bool readRuns(ByteReader& in);
    bool readRectangleAndCells(std::int32_t left, ByteReader& in);

    struct CellChange {
        std::int32_t x;
        std::int32_t y;
        std::int16_t before;
        std::int16_t after;
    };
    struct Size {
        std::int32_t width = 0;
        std::int32_t height = 0;
        bool operator==(const Size&) const = default;
    };
    // The cells of the runs, in order, with their numbers before and after; `after`
    // holds one number alone while every cell gets that one.
    struct RunCells {
        std::vector<CellRun> runs;
        std::vector<std::int16_t> before;
        std::vector<std::int16_t> after;
    };

    void addRunCell(std::int32_t x, std::int32_t y, std::int16_t before, std::int16_t after);

    Rectangle rectangle_;
    std::vector<std::int16_t> before_;
    std::vector<std::int16_t> after_;
    RunCells runs_;
    std::vector<CellChange> cells_;
    Size sizeBefore_;
    Size sizeAfter_;
};

template <class ValueAt>
TerrainEdit TerrainEdit::ofRectangle(const TerrainGrid& grid, std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height, ValueAt valueAt)
{
    TerrainEdit edit;
    const std::int64_t x0 = std::clamp<std::int64_t>(left, 0, TerrainGrid::side);
    const std::int64_t y0 = std::clamp<std::int64_t>(top, 0, TerrainGrid::side);
    const std::int64_t x1 = std::clamp<std::int64_t>(left + std::max<std::int64_t>(width, 0), 0, TerrainGrid::side);
    const std::int64_t y1 = std::clamp<std::int64_t>(top + std::max<std::int64_t>(height, 0), 0, TerrainGrid::side);
    edit.rectangle_ = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    edit.before_.reserve(std::size_t((x1 - x0) * (y1 - y0)));
    edit.after_.reserve(edit.before_.capacity());
    for (int y = int(y0); y < y1; ++y) {
        const std::int16_t* row = grid.row(y);
        edit.before_.insert(edit.before_.end(), row + x0, row + x1);
        for (int x = int(x0); x < x1; ++x) {
            const std::optional<std::int16_t> value = valueAt(x, y);
            edit.after_.push_back(value ? *value : row[x]);
        }
    }
    return edit;
}

template <class ValueAt>
TerrainEdit TerrainEdit::ofRuns(const TerrainGrid& grid, const std::vector<CellRun>& runs, ValueAt valueAt)
{
    TerrainEdit edit;
    for (const CellRun& run : runs) {
        if (run.y < 0 || run.y >= TerrainGrid::side)
            continue;
        const std::int16_t* row = grid.row(run.y);
        const std::int32_t right = std::min(run.right, TerrainGrid::side);
        for (std::int32_t x = std::max(run.left, 0); x < right; ++x) {
            const std::optional<std::int16_t> value = valueAt(x, run.y);
            if (value && *value != row[x])
                edit.addRunCell(x, run.y, row[x], *value);
        }
    }
    // The history's memory budget counts what the step keeps, not what it grew by.
    edit.runs_.runs.shrink_to_fit();
    edit.runs_.before.shrink_to_fit();
    edit.runs_.after.shrink_to_fit();
    return edit;
}

inline void TerrainEdit::addRunCell(std::int32_t x, std::int32_t y, std::int16_t before, std::int16_t after)
{
    const std::size_t earlier = runs_.before.size();
    if (earlier == 0)
        runs_.after.push_back(after);
    else if (runs_.after.size() > 1 || after != runs_.after.front()) {
        if (runs_.after.size() == 1)
            runs_.after.assign(earlier, runs_.after.front());
        runs_.after.push_back(after);
    }
    runs_.before.push_back(before);
    if (!runs_.runs.empty() && runs_.runs.back().y == y && runs_.runs.back().right == x)
        ++runs_.runs.back().right;
    else
        runs_.runs.push_back({y, x, x + 1});
}

template <class ValueAt>
void TerrainEdit::setCells(TerrainMap& terrain, const CellSquare& square, ValueAt valueAt)
{
    for (std::int32_t y = square.top; y < square.top + square.height; ++y)
        for (std::int32_t x = square.left; x < square.left + square.width; ++x)
            if (const std::optional<std::int16_t> value = valueAt(x, y))
                setCell(terrain, x, y, *value);
}

template <class Visit>
void TerrainEdit::forEachCell(Visit visit) const
{
    for (int y = rectangle_.top; y < rectangle_.top + rectangle_.height; ++y)
        for (int x = rectangle_.left; x < rectangle_.left + rectangle_.width; ++x)
            visit(x, y);
    for (const CellRun& run : runs_.runs)
        for (int x = run.left; x < run.right; ++x)
            visit(x, int(run.y));
    for (const CellChange& change : cells_)
        visit(int(change.x), int(change.y));
}

} // namespace core
