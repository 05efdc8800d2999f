#pragma once

#include "tilesetgrid.h"

#include "bmp.h"

namespace interchange {

// The palette that a map imported over the tileset names: tile n, cut from the
// tileset's picture at its place in the grid and scaled to 32 × 32 pixels without
// smoothing, is block (n % columns, n / columns). The palette has the grid's columns
// and as many rows as its tiles fill, up to the 16 blocks each way that codes name;
// what the picture does not reach is black. Null when the grid holds no tile.
core::Picture paletteOf(const core::Picture& picture, const TilesetGrid& grid);

} // namespace interchange
