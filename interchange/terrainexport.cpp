/*
 * Turns a terrain into a tile layer and its textures into a tileset that share one numbering:
 * texture n is tile n and gid n + 1. Missing textures keep their place in the tileset, so the
 * numbers stay valid with gaps between them.
 */
#include "terrainexport.h"

namespace interchange {

int textureRows(const std::vector<bool>& present)
{
    // Searching from the end finds the highest texture present: 15 still fits in 1 row, while 16
    // gives 16 / 16 + 1 = 2.
    for (std::size_t n = present.size(); n > 0; --n)
        if (present[n - 1])
            return int((n - 1) / textureColumns) + 1;
    return 0;
}

TiledLayer terrainLayer(const core::TerrainMap& terrain, const std::vector<bool>& present, UncarriedCells& uncarried)
{
    // The gid of every value a cell can hold, by its 16 bits: 0 for those not carried.
    std::vector<std::uint32_t> gidOf(std::size_t(1) << 16, 0);
    // Indexes from 0x8000 on are the 16-bit patterns of negative cells: -1 is looked up at 65535.
    // Stopping here leaves them at 0.
    for (std::size_t texture = 0; texture < present.size() && texture < 0x8000; ++texture)
        if (present[texture])
            gidOf[texture] = std::uint32_t(texture) + 1;

    TiledLayer layer{"terrain", terrain.width, terrain.height, {}};
    layer.gids.resize(std::size_t(terrain.width) * std::size_t(terrain.height));
    std::uint32_t* gid = layer.gids.data();
    for (int y = 0; y < terrain.height; ++y) {
        const std::int16_t* row = terrain.cells.row(y);
        for (int x = 0; x < terrain.width; ++x, ++gid) {
            *gid = gidOf[std::uint16_t(row[x])];
            // Carried textures have gids from 1 on, so 0 can only mean a cell that is not carried.
            if (*gid == 0)
                uncarried.add(x, y, std::to_string(row[x]));
        }
    }
    return layer;
}

TiledTileset textureTileset(const std::vector<bool>& present, std::string image, const std::optional<std::vector<bool>>& collision)
{
    TiledTileset tileset;
    tileset.name = "textures";
    tileset.image = std::move(image);
    tileset.columns = textureColumns;
    tileset.tileCount = textureRows(present) * textureColumns;
    tileset.imageWidth = textureColumns * textureSide;
    tileset.imageHeight = textureRows(present) * textureSide;
    if (collision) {
        for (std::size_t n = 0; n < present.size(); ++n) {
            if (present[n]) {
                const bool marked = n < collision->size() && (*collision)[n];
                tileset.tileProperties[int(n)] = {{"collision", "bool", marked ? "true" : "false"}};
            }
        }
    }
    return tileset;
}

} // namespace interchange
