/*
 * Cuts one tile out of a tileset by copying pixel rows onto a square already filled with the
 * background.
 */
#include "tilesetcut.h"

#include <algorithm>
#include <cstring>

namespace core {

Picture cutTile(const Picture& tileset, int column, int row, std::uint32_t background)
{
    Picture tile = makePicture(tileSide, tileSide, background);
    const int left = column * tileSide;
    const int top = row * tileSide;
    // Only the right and bottom edges are clamped, so column and row must not be negative. In a
    // tileset 40 pixels wide, column 1 copies 8 pixels a row and column 2 none.
    const int width = std::clamp(tileset.width - left, 0, tileSide);
    const int height = std::clamp(tileset.height - top, 0, tileSide);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* source = tileset.pixels.data() + std::size_t(top + y) * std::size_t(tileset.width) + left;
        std::memcpy(tile.pixels.data() + std::size_t(y) * tileSide, source, std::size_t(width) * sizeof(std::uint32_t));
    }
    return tile;
}

} // namespace core
