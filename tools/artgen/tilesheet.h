#pragma once

#include "canvas.h"
#include "shores.h"

#include "bmp.h"

// The sheet of all textures, 16 tiles wide, and the pieces that draw its parts.
namespace artgen {

core::Picture drawTileSheet();
// Texture `index` cut from the sheet.
core::Picture cutTile(const core::Picture& sheet, int index);

// The block of `columns` × `rows` tiles whose top-left texture is `first`.
Area tileArea(core::Picture& sheet, int first, int columns = 1, int rows = 1);

const Layers& pondLayers();

void drawGroundTiles(core::Picture& sheet);
void drawWaterTiles(core::Picture& sheet);
void drawBuildingTiles(core::Picture& sheet);
void drawPlantTiles(core::Picture& sheet);
void drawPropTiles(core::Picture& sheet);

} // namespace artgen
