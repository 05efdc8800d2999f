#pragma once

#include "stampgrid.h"
#include "viewtool.h"

#include <QRect>

#include <optional>

class MapToolHost;

// The stamp: a left press paints the stamp with its top-left on the pressed cell, and
// a drag goes on painting it on a grid of the stamp's size laid from that cell, one
// stamp to a grid place, so that stamps lie side by side, never over each other. The
// part of a stamp past the map's edge is left out. One step a drag. The outline of the
// stamp follows the pointer.
class StampTool : public ViewTool {
public:
    explicit StampTool(MapToolHost& host);

    void press(const CellEvent& event) override;
    void drag(const CellEvent& event) override;
    void release(const CellEvent& event) override;
    void hover(const CellEvent& event) override;
    void deactivate() override;

    void paintPreview(QPainter& painter) const override;
    QRect previewRect() const override;

private:
    // Paints the stamp with its top-left on the map's cell (col, row), which may lie
    // outside the map.
    void stampAt(int col, int row);
    // The outline goes over the stamp with its top-left on the map's cell (col, row),
    // or away for none.
    void outlineAt(std::optional<QPoint> cell);

    MapToolHost& host_;
    // While a drag lasts: its grid and its stroke number.
    std::optional<core::StampGrid> grid_;
    int stroke_ = 0;
    QRect outline_;
};
