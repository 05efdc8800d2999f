#pragma once

#include "viewtool.h"

class TerrainToolHost;

// The picker ("Pipette"), the tool of Alt+left click whatever the current tool: a left
// press makes the texture under the pointer the current one, framed in the palette.
// It edits nothing.
class PickingTool : public ViewTool {
public:
    explicit PickingTool(TerrainToolHost& host);

    void press(const CellEvent& event) override;

private:
    TerrainToolHost& host_;
};
