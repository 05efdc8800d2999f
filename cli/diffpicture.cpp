/*
 * Turns the marks of a diff into a picture in which unchanged cells are dimmed and rectangles of
 * changes outlined. DiffMarks keeps a byte of flags for each cell; DiffPicture looks these up for
 * the shown cells, makes one variant for each pair of tile key and flags, and keeps a table of
 * pointers to them. The picture it hands out only reads that table, so equal cells share one tile
 * picture.
 */
#include "diffpicture.h"

#include <algorithm>

namespace {

// The colour of the outlines: no texture of the game comes near it.
constexpr std::uint32_t outlineColour = 0xFFFF00FFu;
// The cells around the changes that --zoom-to-changes shows.
constexpr int zoomMargin = 4;

// Each channel becomes three tenths of itself plus 24: 0 gives 24, 255 gives 76 + 24 = 100. The
// result stays below 256, so no channel spills into the next.
std::uint32_t dimmed(std::uint32_t pixel)
{
    const auto channel = [&](int shift) { return (((pixel >> shift) & 0xFFu) * 3 / 10 + 24) << shift; };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// Works on a copy, so the source tile is not needed afterwards. The outline is drawn after the
// dimming and keeps its full colour.
core::Picture variantOf(const core::Picture& tile, std::uint8_t mark)
{
    core::Picture variant = tile;
    if (!(mark & DiffMarks::changed))
        for (int y = 0; y < variant.height; ++y)
            for (int x = 0; x < variant.width; ++x)
                variant.setPixel(x, y, dimmed(variant.pixel(x, y)));
    // A 32-pixel tile gets a line of 2 pixels; below 16 pixels the division gives 0, and the line
    // is kept at 1.
    const int width = std::max(1, tile.width / 16);
    for (int y = 0; y < variant.height; ++y)
        for (int x = 0; x < variant.width; ++x) {
            const bool onOutline = ((mark & DiffMarks::top) && y < width) || ((mark & DiffMarks::bottom) && y >= variant.height - width)
                || ((mark & DiffMarks::left) && x < width) || ((mark & DiffMarks::right) && x >= variant.width - width);
            if (onOutline)
                variant.setPixel(x, y, outlineColour);
        }
    return variant;
}

} // namespace

// Rectangles include their last row and column and must lie within `size`. Flags are combined with
// |=, so a cell keeps those of overlapping rectangles, and a rectangle of one cell gets all four
// sides.
DiffMarks::DiffMarks(core::CellSize size, const std::vector<core::CellRectangle>& changedCells, const std::vector<core::CellRectangle>& outlined)
    : size_(size)
    , marks_(std::size_t(size.width) * std::size_t(size.height))
{
    for (const core::CellRectangle& r : changedCells)
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                mark(x, y) |= changed;
    for (const core::CellRectangle& r : outlined) {
        for (int x = r.left; x <= r.right; ++x) {
            mark(x, r.top) |= top;
            mark(x, r.bottom) |= bottom;
        }
        for (int y = r.top; y <= r.bottom; ++y) {
            mark(r.left, y) |= left;
            mark(r.right, y) |= right;
        }
    }
}

core::CellRectangle shownPart(core::CellSize size, const std::vector<core::CellRectangle>& outlined, bool zoomToChanges)
{
    const core::CellRectangle whole = {0, 0, size.width - 1, size.height - 1};
    if (!zoomToChanges || outlined.empty())
        return whole;
    const core::CellRectangle changes = core::boundingRectangle(outlined);
    // Clamped to the map: on 100 × 80 cells, a change at (2, 50) shows columns 0 to 6 and rows 46
    // to 54.
    return {std::max(whole.left, changes.left - zoomMargin), std::max(whole.top, changes.top - zoomMargin),
        std::min(whole.right, changes.right + zoomMargin), std::min(whole.bottom, changes.bottom + zoomMargin)};
}

// Keys of unmarked cells index dimmed_ and must be below 65536. Equal keys must mean equal tiles,
// as a variant once made is used again. Neither callback is kept after construction.
DiffPicture::DiffPicture(const DiffMarks& marks, core::CellRectangle shown, int side, const std::function<std::uint32_t(int x, int y)>& keyOf,
    const std::function<const core::Picture&(int x, int y)>& tileOf)
    : shown_(shown)
    , side_(side)
    , dimmed_(std::size_t(1) << 16)
{
    tiles_.reserve(std::size_t(shown.cellCount()));
    for (int y = shown.top; y <= shown.bottom; ++y)
        for (int x = shown.left; x <= shown.right; ++x) {
            const std::uint32_t key = keyOf(x, y);
            const std::uint8_t mark = marks.at(x, y);
            // Unmarked cells take this direct lookup, sparing them the search in variants_ once
            // their tile has been dimmed.
            const core::Picture* known = mark == 0 ? dimmed_[key] : nullptr;
            tiles_.push_back(known ? known : &variant(key, mark, tileOf(x, y)));
        }
}

const core::Picture& DiffPicture::variant(std::uint32_t key, std::uint8_t mark, const core::Picture& tile)
{
    // The flags fill the low 8 bits, so pairs cannot collide: key 3 with flags 1 gives 3 * 256 + 1
    // = 769.
    const std::uint64_t variantKey = std::uint64_t(key) << 8 | mark;
    auto found = variants_.find(variantKey);
    if (found == variants_.end())
        found = variants_.emplace(variantKey, variantOf(tile, mark)).first;
    // This pointer and those in tiles_ refer into variants_, whose pictures therefore must not
    // move as it grows.
    if (mark == 0)
        dimmed_[key] = &found->second;
    return found->second;
}

TiledPicture DiffPicture::picture() const
{
    const int columns = shown_.right - shown_.left + 1;
    // Columns and rows count from the corner of the shown part, not of the map. The lambda holds
    // `this`, so the DiffPicture must outlive the picture returned.
    return {columns, shown_.bottom - shown_.top + 1, side_, [this, columns](int column, int row) -> const core::Picture& {
                return *tiles_[std::size_t(row) * std::size_t(columns) + std::size_t(column)];
            }};
}
