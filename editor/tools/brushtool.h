#pragma once

#include "brushsquare.h"
#include "viewtool.h"

#include <QRect>
#include <QString>

#include <optional>

class TerrainToolHost;

// Pinceau, the default tool: a left press, drag and release paint a stroke with the
// palette's texture, or with picks of the random set while it is on, one undo step; a
// click without a move paints at its release. The
// brush is a square centred on the pointer, that [ and ] make smaller and larger;
// larger than one cell, it is outlined under the pointer.
class BrushTool : public ViewTool {
public:
    explicit BrushTool(TerrainToolHost& host);

    void drag(const CellEvent& event) override;
    void release(const CellEvent& event) override;
    void hover(const CellEvent& event) override;
    bool key(const QKeyEvent& key) override;
    void deactivate() override;

    void paintPreview(QPainter& painter) const override;
    QRect previewRect() const override;

    // Cells on a side of the square.
    int side() const { return side_; }
    // What the status line says of the brush.
    QString status() const;

private:
    // The terrain cells the brush covers with the pointer over a view cell.
    std::optional<QRect> squareAt(int index) const;
    void paintAt(int index);

    TerrainToolHost& host_;
    int side_ = core::smallestBrush;
    int pointed_ = -1;
};
