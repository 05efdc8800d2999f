/*
 * Turns one left press into one document edit: the pressed cell's texture selects the cells, as a
 * connected region or, with Shift, across the terrain, and RandomTextures supplies each new value.
 */
#include "bucketfilltool.h"

#include "cellregion.h"
#include "randomtextures.h"
#include "terraindocument.h"
#include "terraintoolhost.h"

BucketFillTool::BucketFillTool(TerrainToolHost& host)
    : host_(host)
{
}

void BucketFillTool::press(const CellEvent& event)
{
    if (event.button != Qt::LeftButton)
        return;
    const auto cell = host_.terrainCellOf(event.index);
    const core::TerrainMap& terrain = host_.document().terrain();
    // The host also reports cells beyond the terrain, so the bounds are checked before the cell is
    // read.
    if (!cell || !terrain.inRectangle(cell->first, cell->second))
        return;
    RandomTextures& random = host_.randomTextures();
    const std::optional<std::int16_t> current = host_.currentTexture();
    // With no palette texture a fill still works while picking, because valueFor() then ignores
    // `current`.
    if (!current && !random.picking())
        return;
    const std::int16_t pressed = terrain.cells(cell->first, cell->second);
    const auto same = [&](std::int32_t x, std::int32_t y) { return terrain.cells(x, y) == pressed; };
    const std::vector<core::CellRun> region = event.modifiers.testFlag(Qt::ShiftModifier)
        ? core::matchingCells(terrain.width, terrain.height, same)
        : core::floodRegion(terrain.width, terrain.height, cell->first, cell->second, same);
    host_.document().apply(core::TerrainEdit::ofRuns(terrain.cells, region, random.valueAt(current)), "Pot de peinture");
}
