/*
 * Works out a tileset's grid, keeping the columns and tile count it declares and deriving missing
 * ones from the picture's size.
 */
#include "tilesetgrid.h"

#include <algorithm>
#include <cstdint>

namespace interchange {

namespace {

// The tiles that fit `length` pixels: the first at `margin`, each `step` after the last.
int tilesAcross(int length, int tile, int margin, int spacing)
{
    const std::int64_t step = std::int64_t(tile) + spacing;
    if (tile < 1 || spacing < 0 || margin < 0)
        return 0;
    // The last tile needs no spacing after it, so one is added to the length: 101 pixels, tiles of
    // 32, margin 1 and spacing 2 give (101 - 1 + 2) / 34 = 3.
    return int(std::max<std::int64_t>(0, (std::int64_t(length) - margin + spacing) / step));
}

} // namespace

TilesetGrid gridOf(const TiledTileset& tileset)
{
    TilesetGrid grid{tileset.columns, tileset.tileCount, tileset.tileWidth, tileset.tileHeight, tileset.margin, tileset.spacing};
    if (grid.columns < 1)
        grid.columns = tilesAcross(tileset.imageWidth, tileset.tileWidth, tileset.margin, tileset.spacing);
    // Without a declared height the count stays as given, which leaves it unknown rather than
    // guessed.
    if (grid.tileCount < 1 && tileset.imageHeight > 0) {
        const std::int64_t count = std::int64_t(grid.columns) * tilesAcross(tileset.imageHeight, tileset.tileHeight, tileset.margin, tileset.spacing);
        grid.tileCount = int(std::min<std::int64_t>(count, INT32_MAX));
    }
    return grid;
}

} // namespace interchange
