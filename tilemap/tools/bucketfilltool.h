#pragma once

#include "viewtool.h"

class MapToolHost;

// The bucket fill: a left press paints the cells holding the pressed cell's code that
// reach it through cells of that code, side by side (never only corner to corner),
// with the current tile or, in random mode, picks from the random set; with Shift, every
// cell of that code in the map. One step, and none when no cell would change.
class BucketFillTool : public ViewTool {
public:
    explicit BucketFillTool(MapToolHost& host);

    void press(const CellEvent& event) override;

private:
    MapToolHost& host_;
};
