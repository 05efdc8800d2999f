#pragma once

#include "tiledmap.h"
#include "uncarriedcells.h"

#include "map.h"

#include <string>

namespace interchange {

// A map of the tile-map editor as a tile map whose tileset is its palette picture: the
// block that a cell's code names is the tile that tileNumberOf gives it (gid one more).

// The map's cells as one layer over a palette of `columns` × `rows` whole blocks. A
// cell whose block is not whole in the palette is empty (gid 0) and noted in `uncarried`.
TiledLayer mapLayer(const MAP& map, int columns, int rows, UncarriedCells& uncarried);

// The palette picture `image`, width × height pixels, as a tileset of its whole blocks.
TiledTileset paletteTileset(std::string image, int width, int height);

} // namespace interchange
