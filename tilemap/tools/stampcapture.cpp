/*
 * Taking a stamp needs two calls in order: a commit stores the corners, and the next right release
 * reads the map between them if Ctrl is held.
 */
#include "stampcapture.h"

#include "mapstamp.h"
#include "maptoolhost.h"

StampCapture::StampCapture(MapToolHost& host, MapStamp& stamp)
    : host_(host)
    , stamp_(stamp)
{
}

void StampCapture::rectangleCommitted(int topLeftIndex, int bottomRightIndex)
{
    committed_ = true;
    topLeft_ = topLeftIndex;
    bottomRight_ = bottomRightIndex;
}

bool StampCapture::rightReleased(Qt::KeyboardModifiers modifiers)
{
    const bool capture = committed_ && modifiers.testFlag(Qt::ControlModifier);
    // Any right release uses the commit up, so a later one with Ctrl cannot take the old rectangle
    // again.
    committed_ = false;
    if (!capture)
        return false;
    const MAP& map = *host_.document().map();
    const CellRect rect = fillArea(topLeft_, bottomRight_, map.Cols(), map.Rows());
    if (rect.cellCount() == 0)
        return false;
    stamp_ = MapStamp(map, rect);
    host_.showStatus(QString("Stamp: %1 × %2 cells").arg(rect.width).arg(rect.height));
    return true;
}
