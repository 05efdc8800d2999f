#include "pickingtool.h"

#include "terraindocument.h"
#include "terraintoolhost.h"

PickingTool::PickingTool(TerrainToolHost& host, ViewTool& tool)
    : host_(host)
    , tool_(tool)
{
}

void PickingTool::press(const CellEvent& event)
{
    picking_ = event.button == Qt::LeftButton && event.modifiers.testFlag(Qt::AltModifier);
    if (!picking_) {
        tool_.press(event);
        return;
    }
    const auto cell = host_.terrainCellOf(event.index);
    const core::TerrainMap& terrain = host_.document().terrain();
    // A cell beyond the terrain shows black, not its number: there is nothing to pick.
    if (cell && terrain.inRectangle(cell->first, cell->second))
        host_.pickTexture(terrain.cells(cell->first, cell->second));
}

void PickingTool::drag(const CellEvent& event)
{
    if (!picking_)
        tool_.drag(event);
}

void PickingTool::release(const CellEvent& event)
{
    if (picking_)
        picking_ = false;
    else
        tool_.release(event);
}

void PickingTool::deactivate()
{
    picking_ = false;
    tool_.deactivate();
}
