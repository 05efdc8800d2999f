#pragma once

#include <Qt>

class MapStamp;
class MapToolHost;

// Takes the stamp from the map: the rectangle of the two right-click corners, when Ctrl
// is held at the release of the click that sets the second corner. The corner handling
// tells it each commit and each right release over the view; the corners themselves
// keep their meaning.
class StampCapture {
public:
    StampCapture(MapToolHost& host, MapStamp& stamp);

    // A right press committed the rectangle between these two cells of the map (its
    // top-left and bottom-right, as "Fill Selection With" takes them).
    void rectangleCommitted(int topLeftIndex, int bottomRightIndex);
    // The right button went up over the view. With Ctrl held, just after a commit, the
    // rectangle's codes become the stamp; whether they did.
    bool rightReleased(Qt::KeyboardModifiers modifiers);

private:
    MapToolHost& host_;
    MapStamp& stamp_;
    bool committed_ = false;
    int topLeft_ = 0;
    int bottomRight_ = 0;
};
