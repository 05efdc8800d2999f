#pragma once

#include "terraingrid.h"

#include <cstdint>
#include <string>

namespace core {

// The one terrain of the editor: a rectangle of width × height inside the fixed grid.
// The size only selects the rectangle; the grid is never cleared.
struct TerrainMap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    TerrainGrid cells;

    bool inRectangle(std::int64_t x, std::int64_t y) const { return x >= 0 && x < width && y >= 0 && y < height; }
};

// The scroll origin of the tile view: the terrain cell in its top-left corner.
struct Viewport {
    std::int32_t leftColumn = 0;
    std::int32_t topRow = 0;
};

// The rectangle selection of the tile view, in view coordinates.
struct TileSelection {
    std::int32_t column1 = 0;
    std::int32_t row1 = 0;
    std::int32_t column2 = 0;
    std::int32_t row2 = 0;
    std::int32_t anchorIndex = 0;
    std::int16_t cornerClicks = 0;
};

// The copy buffer of Copier and Coller; never cleared.
struct TerrainClipboard {
    std::int32_t spanX = 0;
    std::int32_t spanY = 0;
    TerrainGrid cells;
};

} // namespace core
