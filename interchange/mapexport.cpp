/*
 * Turns an editor map into a tile layer, and the palette picture's size into the tileset that the
 * layer's gids refer to. A cell's code becomes a block and the block a tile number; one is added
 * because gid 0 stands for an empty cell.
 */
#include "mapexport.h"

#include "tilecode.h"

namespace interchange {

TiledLayer mapLayer(const MAP& map, int columns, int rows, UncarriedCells& uncarried)
{
    TiledLayer layer{"map", map.Cols(), map.Rows(), {}};
    const int cells = int(map.Cols()) * int(map.Rows());
    // A negative count would become an enormous size, so it is raised to 0.
    layer.gids.reserve(std::size_t(std::max(cells, 0)));
    for (int index = 0; index < cells; ++index) {
        const std::string code = map.Item(std::int16_t(index))->Image();
        const PaletteBlock block = blockOfCode(code);
        const bool carried = block.col < columns && block.row < rows;
        if (!carried)
            uncarried.add(index % map.Cols(), index / map.Cols(), "\"" + code + "\"");
        layer.gids.push_back(carried ? std::uint32_t(tileNumberOf(block, columns)) + 1 : 0);
    }
    return layer;
}

TiledTileset paletteTileset(std::string image, int width, int height)
{
    TiledTileset tileset;
    tileset.name = "palette";
    tileset.image = std::move(image);
    tileset.imageWidth = width;
    tileset.imageHeight = height;
    // The divisions round down, which leaves out blocks cut off at the right or bottom edge.
    tileset.columns = width / paletteBlockSide;
    tileset.tileCount = tileset.columns * (height / paletteBlockSide);
    return tileset;
}

} // namespace interchange
