/*
 * Assembles the texture sheet by letting one routine per theme draw into a shared picture, and
 * converts texture numbers to pixel positions for drawing and for cutting single tiles out again.
 */
#include "tilesheet.h"

#include "tiles.h"

namespace artgen {

Area tileArea(core::Picture& sheet, int first, int columns, int rows)
{
    // Texture 17 is column 1, row 1, so its area starts at pixel (32, 32).
    return Area(sheet, (first % sheetColumns) * tileSize, (first / sheetColumns) * tileSize, columns * tileSize, rows * tileSize);
}

core::Picture drawTileSheet()
{
    core::Picture sheet = core::makePicture(sheetColumns * tileSize, sheetRows * tileSize);
    drawGroundTiles(sheet);
    drawWaterTiles(sheet);
    drawPlantTiles(sheet);
    drawBuildingTiles(sheet);
    drawPropTiles(sheet);
    return sheet;
}

// Copies pixel by pixel into a new picture, so the tile does not depend on the sheet afterwards.
core::Picture cutTile(const core::Picture& sheet, int index)
{
    core::Picture tile = core::makePicture(tileSize, tileSize);
    const int left = (index % sheetColumns) * tileSize, top = (index / sheetColumns) * tileSize;
    for (int y = 0; y < tileSize; ++y)
        for (int x = 0; x < tileSize; ++x)
            tile.setPixel(x, y, sheet.pixel(left + x, top + y));
    return tile;
}

} // namespace artgen
