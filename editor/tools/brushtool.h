#pragma once

#include "viewtool.h"

#include <QString>

class TerrainToolHost;

// Pinceau, the default tool: a left press, drag and release paint a stroke with the
// palette's texture, one undo step; a click without a move paints at its release. The
// brush is a square centred on the pointer, outlined under it.
class BrushTool : public ViewTool {
public:
    explicit BrushTool(TerrainToolHost& host);

    void drag(const CellEvent& event) override;
    void release(const CellEvent& event) override;
    void hover(const CellEvent& event) override;
    void deactivate() override;

    void paintPreview(QPainter& painter) const override;
    QRect previewRect() const override;

    // What the status line says of the brush.
    QString status() const;

private:
    void paintAt(int index);

    TerrainToolHost& host_;
    int pointed_ = -1;
};
