#pragma once

#include "viewtool.h"

class MapSelection;
class StampCapture;

// The right clicks over the map view, in every tool: they set the rectangle's corners,
// and a Ctrl held at the release of the second takes the rectangle as the stamp. The
// outline follows the pointer while a rectangle is drawn; a press of another button
// hides it and leaves the rectangle as it is.
class MapCorners : public ViewTool {
public:
    MapCorners(MapSelection& selection, StampCapture& capture);

    void press(const CellEvent& event) override;
    void release(const CellEvent& event) override;
    void hover(const CellEvent& event) override;

private:
    MapSelection& selection_;
    StampCapture& capture_;
};
