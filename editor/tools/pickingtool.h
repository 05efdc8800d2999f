#pragma once

#include "viewtool.h"

class TerrainToolHost;

// The picker, in every tool: an Alt+left press on the view makes the texture under the
// pointer the current one, and that press's drag and release go no further. Every
// other event goes to the tool it wraps, which draws the preview.
class PickingTool : public ViewTool {
public:
    PickingTool(TerrainToolHost& host, ViewTool& tool);

    void press(const CellEvent& event) override;
    void drag(const CellEvent& event) override;
    void release(const CellEvent& event) override;
    void hover(const CellEvent& event) override { tool_.hover(event); }
    bool key(const QKeyEvent& event) override { return tool_.key(event); }
    void deactivate() override;
    void paintPreview(QPainter& painter) const override { tool_.paintPreview(painter); }
    QRect previewRect() const override { return tool_.previewRect(); }

    ViewTool& tool() const { return tool_; }

private:
    TerrainToolHost& host_;
    ViewTool& tool_;
    // The press being handled was a pick.
    bool picking_ = false;
};
