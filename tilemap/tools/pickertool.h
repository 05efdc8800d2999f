#pragma once

#include "viewtool.h"

class MapToolHost;

// The picker: a left press takes the code of the cell under the pointer as the current
// tile. The view hands it the left presses with Alt held whatever the current tool.
class PickerTool : public ViewTool {
public:
    explicit PickerTool(MapToolHost& host);

    // Whether a press is the picker's in every tool: a left one with Alt held.
    static bool takes(const CellEvent& event);

    void press(const CellEvent& event) override;

private:
    MapToolHost& host_;
};
