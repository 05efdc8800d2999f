#include "terrainexport.h"

namespace interchange {

int textureRows(const std::vector<bool>& present)
{
    for (std::size_t n = present.size(); n > 0; --n)
        if (present[n - 1])
            return int((n - 1) / textureColumns) + 1;
    return 0;
}

TiledLayer terrainLayer(const core::TerrainMap& terrain, const std::vector<bool>& present, UncarriedCells& uncarried)
{
    TiledLayer layer{"terrain", terrain.width, terrain.height, {}};
    layer.gids.reserve(std::size_t(terrain.width) * std::size_t(terrain.height));
    for (int y = 0; y < terrain.height; ++y) {
        const std::int16_t* row = terrain.cells.row(y);
        for (int x = 0; x < terrain.width; ++x) {
            const int texture = row[x];
            const bool carried = texture >= 0 && std::size_t(texture) < present.size() && present[std::size_t(texture)];
            if (!carried)
                uncarried.add(x, y, std::to_string(texture));
            layer.gids.push_back(carried ? std::uint32_t(texture) + 1 : 0);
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
