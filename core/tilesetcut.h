#pragma once

#include "bmp.h"

#include <cstdint>
#include <vector>

namespace core {

// Tiles of 32 × 32 pixels, 16 to a sheet row: tile (column, row) of a tileset is the
// texture numbered column + 16 × row.
inline constexpr int tileSide = 32;
inline constexpr int tilesetColumns = 16;

// Tile (column, row) of the tileset; where the tileset does not reach, the background.
Picture cutTile(const Picture& tileset, int column, int row, std::uint32_t background);

} // namespace core
