#include "palettecut.h"

#include "tilecode.h"

#include <algorithm>

namespace interchange {

core::Picture paletteOf(const core::Picture& picture, const TilesetGrid& grid)
{
    if (grid.columns < 1 || grid.tileCount < 1 || grid.tileWidth < 1 || grid.tileHeight < 1)
        return {};
    const int rows = int((std::int64_t(grid.tileCount) + grid.columns - 1) / grid.columns);
    const int blocksAcross = std::min(grid.columns, paletteBlocksPerSide);
    const int blocksDown = std::min(rows, paletteBlocksPerSide);
    core::Picture palette = core::makePicture(blocksAcross * paletteBlockSide, blocksDown * paletteBlockSide);
    for (int row = 0; row < blocksDown; ++row)
        for (int col = 0; col < blocksAcross; ++col) {
            const int tile = row * grid.columns + col;
            if (tile >= grid.tileCount)
                continue;
            for (int y = 0; y < paletteBlockSide; ++y) {
                const std::int64_t sourceY = grid.top(tile) + std::int64_t(y) * grid.tileHeight / paletteBlockSide;
                for (int x = 0; x < paletteBlockSide; ++x) {
                    const std::int64_t sourceX = grid.left(tile) + std::int64_t(x) * grid.tileWidth / paletteBlockSide;
                    if (sourceX >= 0 && sourceY >= 0 && sourceX < picture.width && sourceY < picture.height)
                        palette.setPixel(col * paletteBlockSide + x, row * paletteBlockSide + y, picture.pixel(int(sourceX), int(sourceY)));
                }
            }
        }
    return palette;
}

} // namespace interchange
