#pragma once

#include "tiledmap.h"

#include "map.h"
#include "terrainmap.h"

#include <cstdint>
#include <string>

namespace interchange {

// The tile layer to import: the one named `name`, or, when `name` is empty, the map's
// only one. Null, with `error` naming the layers there are, otherwise.
const TiledLayer* chooseLayer(const TiledMap& map, const std::string& name, std::string& error);

// How cells become ours: each must be a tile of one tileset, neither flipped nor
// rotated, and not empty unless `emptyAsZero`, which makes an empty cell tile 0. The
// tileset is the one named `tileset`, or, when that is empty, the only one whose tiles
// the layer holds (the map's first when it holds none). A cell of another tileset is
// refused, unless `missingAsEmpty` writes it empty, as tile 0.
struct LayerImport {
    std::string tileset;
    bool emptyAsZero = false;
    bool missingAsEmpty = false;
    // For a map: whether the caller writes the palette cut from the chosen tileset's
    // picture (paletteOf), which a tileset with a margin, spacing or tiles of another
    // size than a palette's blocks needs.
    bool cutsPalette = false;
    // Set by the conversion: the tileset imported, the empty cells it made tile 0 and the
    // cells of other tilesets it wrote empty.
    const TiledTileset* chosen = nullptr;
    std::int64_t emptyCells = 0;
    std::int64_t missingCells = 0;
};

// The tileset whose tiles the layer's cells become, as `import` tells it; null, with
// `error` set, when there is none to take.
const TiledTileset* chooseTileset(const TiledMap& map, const TiledLayer& layer, const LayerImport& import, std::string& error);

// The layer as a terrain: tile n of the tileset is the cell value n. Empty on success,
// otherwise why not, naming the first cells refused and how many there are; the
// terrain's size is then unchanged, though cells of its grid may not be.
std::string terrainOfLayer(const TiledMap& map, const TiledLayer& layer, LayerImport& import, core::TerrainMap& terrain);

// The layer as a tile-map editor's map: tile n of the tileset, at column n % columns and
// row n / columns of the tileset's grid, is the cell of the code of the palette block
// there. The tileset's tiles must be square and of the map's cells' size; unless the
// palette is cut, they must also be the 32 × 32 blocks of the picture as it stands. A
// map refused may hold part of the layer.
std::string tileMapOfLayer(const TiledMap& map, const TiledLayer& layer, LayerImport& import, MAP& tileMap);

} // namespace interchange
