#pragma once

#include "terrainmap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// One edit of a terrain as a diff: the cells it changes, each with its number before
// and after, and the size before and after. Its cells are a rectangle, kept row by row
// (the fills and the paste), or single cells in the order they were changed (a stroke);
// cells beyond the grid are never part of it.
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
    // The size set to `width` × `height`; the cells stay.
    static TerrainEdit ofSize(const TerrainMap& terrain, std::int32_t width, std::int32_t height);

    // Sets a single cell of `terrain` and adds it to the edit, when it lies in the grid
    // and the value differs from its number.
    void setCell(TerrainMap& terrain, std::int64_t x, std::int64_t y, std::int16_t value);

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
    bool changesSize() const { return !(sizeBefore_ == sizeAfter_); }
    // Calls `visit(x, y)` for each cell of the edit: the rectangle's, then the single ones.
    template <class Visit>
    void forEachCell(Visit visit) const;

private:
    // The edit's bytes in a journal, and back (terrainjournal.cpp).
    friend std::string encodeTerrainEdit(const TerrainEdit& edit);
    friend std::optional<TerrainEdit> decodeTerrainEdit(std::string_view bytes);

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

    Rectangle rectangle_;
    std::vector<std::int16_t> before_;
    std::vector<std::int16_t> after_;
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

template <class Visit>
void TerrainEdit::forEachCell(Visit visit) const
{
    for (int y = rectangle_.top; y < rectangle_.top + rectangle_.height; ++y)
        for (int x = rectangle_.left; x < rectangle_.left + rectangle_.width; ++x)
            visit(x, y);
    for (const CellChange& change : cells_)
        visit(int(change.x), int(change.y));
}

} // namespace core
