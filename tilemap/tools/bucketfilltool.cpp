/*
 * Turns a left press into one edit: the pressed cell's code selects runs of cells, the host's
 * random blocks decide what they are painted with, and the document receives the result.
 */
#include "bucketfilltool.h"

#include "cellregion.h"
#include "maptoolhost.h"
#include "randomblocks.h"
#include "toolchange.h"

BucketFillTool::BucketFillTool(MapToolHost& host)
    : host_(host)
{
}

void BucketFillTool::press(const CellEvent& event)
{
    const int cell = host_.mapCellOf(event.index);
    if (event.button != Qt::LeftButton || cell < 0)
        return;
    const MAP& map = *host_.document().map();
    const int cols = map.Cols();
    const std::string& code = map.Item(std::int16_t(cell))->Image();
    const auto same = [&](std::int32_t x, std::int32_t y) { return map.Item(std::int16_t(y * cols + x))->Image() == code; };
    // Cells are numbered row by row, so in a map 20 wide, cell 45 starts the flood at column 5,
    // row 2.
    const std::vector<core::CellRun> runs = event.modifiers.testFlag(Qt::ShiftModifier)
        ? core::matchingCells(cols, map.Rows(), same)
        : core::floodRegion(cols, map.Rows(), cell % cols, cell / cols, same);
    std::optional<MapEdit> edit = host_.randomBlocks().paintEdit(map, CellSet::ofRuns(cols, runs), host_.currentCode());
    if (edit)
        host_.document().edit(toolChange(std::move(*edit), host_));
}
