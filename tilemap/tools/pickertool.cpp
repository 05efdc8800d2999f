/*
 * Passes the pressed cell's code to the host. press does not ask for Alt, so it serves both as the
 * current tool and for the presses that takes claims.
 */
#include "pickertool.h"

#include "maptoolhost.h"

PickerTool::PickerTool(MapToolHost& host)
    : host_(host)
{
}

bool PickerTool::takes(const CellEvent& event)
{
    return event.button == Qt::LeftButton && event.modifiers.testFlag(Qt::AltModifier);
}

void PickerTool::press(const CellEvent& event)
{
    const int cell = host_.mapCellOf(event.index);
    if (event.button != Qt::LeftButton || cell < 0)
        return;
    host_.pickCode(host_.document().map()->Item(std::int16_t(cell))->Image());
}
