#pragma once

#include "pngwriter.h"

#include "bmp.h"
#include "celldiff.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// What a diff's picture shows of each cell of a grid: whether it is changed, drawn as it
// is, or unchanged, drawn dimmed, and which of its sides an outline runs along.
class DiffMarks {
public:
    // The cells in `changed` are changed; each of `outlined` is drawn as one outline.
    DiffMarks(core::CellSize size, const std::vector<core::CellRectangle>& changed, const std::vector<core::CellRectangle>& outlined);

    core::CellSize size() const { return size_; }
    std::uint8_t at(int x, int y) const { return marks_[std::size_t(y) * std::size_t(size_.width) + std::size_t(x)]; }

    static constexpr std::uint8_t changed = 1, top = 2, bottom = 4, left = 8, right = 16;

private:
    std::uint8_t& mark(int x, int y) { return marks_[std::size_t(y) * std::size_t(size_.width) + std::size_t(x)]; }

    core::CellSize size_;
    std::vector<std::uint8_t> marks_;
};

// The part of a grid a diff's picture shows: the whole grid, or the outlined
// rectangles with a margin of cells around them.
core::CellRectangle shownPart(core::CellSize size, const std::vector<core::CellRectangle>& outlined, bool zoomToChanges);

// The tiles of a diff's picture: each cell's tile (a texture, a palette block), dimmed
// or outlined as its mark says, made once for each tile and mark that the picture
// shows, before it is drawn from several threads.
class DiffPicture {
public:
    // `tileOf` gives a cell's tile at `side` pixels; `keyOf` tells which tile that is, a
    // number below 65536.
    DiffPicture(const DiffMarks& marks, core::CellRectangle shown, int side, const std::function<std::uint32_t(int x, int y)>& keyOf,
        const std::function<const core::Picture&(int x, int y)>& tileOf);

    TiledPicture picture() const;

private:
    const core::Picture& variant(std::uint32_t key, std::uint8_t mark, const core::Picture& tile);

    core::CellRectangle shown_;
    int side_;
    std::vector<const core::Picture*> tiles_; // of each cell shown, row by row
    // The variants of the tiles: the dimmed ones by tile, the others by tile and mark.
    std::vector<const core::Picture*> dimmed_;
    std::unordered_map<std::uint64_t, core::Picture> variants_;
};
