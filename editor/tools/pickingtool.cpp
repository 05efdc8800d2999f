#include "pickingtool.h"

#include "terraindocument.h"
#include "terraintoolhost.h"

PickingTool::PickingTool(TerrainToolHost& host)
    : host_(host)
{
}

void PickingTool::press(const CellEvent& event)
{
    if (event.button != Qt::LeftButton)
        return;
    const auto cell = host_.terrainCellOf(event.index);
    const core::TerrainMap& terrain = host_.document().terrain();
    // A cell beyond the terrain shows black, not its number: there is nothing to pick.
    if (cell && terrain.inRectangle(cell->first, cell->second))
        host_.pickTexture(terrain.cells(cell->first, cell->second));
}
