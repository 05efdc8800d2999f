// The TMX and TMJ readers, and the import of what they read, on any bytes (each reader
// gets them all). A map read has layers whose cells are their width × height, within the
// largest layer; its import into a terrain or a map either is refused with a reason or
// gives a terrain of the layer's size with values from 0 to 32767, or a map of its size
// whose every cell has a two-character code.
#include "property.h"
#include "tiledimport.h"
#include "tmjread.h"
#include "tmxread.h"

#include "layerdata.h"

#include <cstdint>
#include <memory>

using namespace interchange;

namespace {

void checkImport(const TiledMap& map)
{
    for (const TiledLayer& layer : map.layers) {
        require(layer.width >= 1 && layer.height >= 1 && std::size_t(layer.width) * std::size_t(layer.height) <= maxLayerGids
                && layer.gids.size() == std::size_t(layer.width) * std::size_t(layer.height),
            "a layer read has a gid for each of its cells, within the largest layer");
        LayerImport import;
        import.emptyAsZero = true;
        auto terrain = std::make_unique<core::TerrainMap>();
        if (terrainOfLayer(map, layer, import, *terrain).empty()) {
            require(terrain->width == layer.width && terrain->height == layer.height, "a terrain has the layer's size");
            for (int y = 0; y < terrain->height; ++y)
                for (int x = 0; x < terrain->width; ++x)
                    require(terrain->cells(x, y) >= 0, "a terrain's values are tile numbers");
        }
        MAP tileMap;
        if (tileMapOfLayer(map, layer, import, tileMap).empty()) {
            require(tileMap.Cols() == layer.width && tileMap.Rows() == layer.height, "a map has the layer's size");
            for (int i = 0; i < layer.width * layer.height; ++i)
                require(tileMap.Item(std::int16_t(i)) && tileMap.Item(std::int16_t(i))->Image().size() == 2, "every map cell has a code");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TiledMap xmlMap, jsonMap;
    if (parseTmx(bytes, xmlMap).empty())
        checkImport(xmlMap);
    if (parseTmj(bytes, jsonMap).empty())
        checkImport(jsonMap);
    TiledTileset tileset;
    parseTsx(bytes, tileset);
    parseTsj(bytes, tileset);
    return 0;
}
