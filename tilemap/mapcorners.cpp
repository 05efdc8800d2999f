/*
 * Turns right-button presses and releases over the map's cells into calls on the selection and the
 * stamp capture; hovering only stretches the rectangle.
 */
#include "mapcorners.h"

#include "mapselection.h"
#include "tools/stampcapture.h"

MapCorners::MapCorners(MapSelection& selection, StampCapture& capture)
    : selection_(selection)
    , capture_(capture)
{
}

void MapCorners::press(const CellEvent& event)
{
    if (event.index < 0)
        return;
    if (event.button != Qt::RightButton) {
        selection_.hideOutline();
        return;
    }
    // Read before setCorner can change it: true before and false after means that this press
    // committed the rectangle.
    const bool drawing = selection_.cadre();
    selection_.setCorner(event.index);
    if (drawing && !selection_.cadre())
        capture_.rectangleCommitted(selection_.selStartIndex(), selection_.selEndIndex());
}

void MapCorners::release(const CellEvent& event)
{
    if (event.button == Qt::RightButton)
        capture_.rightReleased(event.modifiers);
}

void MapCorners::hover(const CellEvent& event)
{
    selection_.stretchTo(event.index);
}
