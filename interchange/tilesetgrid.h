#pragma once

#include "tiledmap.h"

#include <cstdint>

namespace interchange {

// Where the tiles of an image tileset lie in its picture: `columns` to a row, the first
// `margin` pixels from the picture's top-left corner, `spacing` pixels apart.
struct TilesetGrid {
    int columns = 0;
    // 0 when neither the file nor its picture's declared size tells it.
    int tileCount = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    int margin = 0;
    int spacing = 0;

    // The picture's pixel at the top-left corner of tile n.
    std::int64_t left(int tile) const { return margin + std::int64_t(tile % columns) * (std::int64_t(tileWidth) + spacing); }
    std::int64_t top(int tile) const { return margin + std::int64_t(tile / columns) * (std::int64_t(tileHeight) + spacing); }
};

// The tileset's grid, its columns and tile count as the file gives them; a file that
// leaves them out, as older ones do, has as many as fit its picture's declared size
// whole after the margin, each but the last followed by the spacing.
TilesetGrid gridOf(const TiledTileset& tileset);

} // namespace interchange
