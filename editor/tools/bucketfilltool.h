#pragma once

#include "viewtool.h"

class TerrainToolHost;

// The bucket fill ("Pot de peinture"): a left press fills the 4-connected region of
// terrain cells holding the pressed cell's texture with the current one, or with picks
// of the random set while it is on; with Shift, every cell of that texture in the
// terrain. One undo step; cells beyond the terrain's width × height are never touched.
class BucketFillTool : public ViewTool {
public:
    explicit BucketFillTool(TerrainToolHost& host);

    void press(const CellEvent& event) override;

private:
    TerrainToolHost& host_;
};
