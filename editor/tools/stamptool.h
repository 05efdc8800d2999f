#pragma once

#include "stampgrid.h"
#include "viewtool.h"

#include <cstdint>
#include <optional>
#include <utility>

class TerrainToolHost;

// The stamp ("Tampon"): a left press paints the block of the copy buffer with its
// top-left under the pointer. While the button is held, the stroke lays the block on
// each place the pointer enters of a grid of the block's size laid from where the
// stroke began, once a place, so that stamps never overlap. The stroke is one undo step. Its
// preview outlines the block under the pointer, and during a stroke the stamp last laid.
class StampTool : public ViewTool {
public:
    explicit StampTool(TerrainToolHost& host);

    void press(const CellEvent& event) override;
    void drag(const CellEvent& event) override;
    void release(const CellEvent& event) override;
    void hover(const CellEvent& event) override;
    void deactivate() override;

    void paintPreview(QPainter& painter) const override;
    QRect previewRect() const override { return preview_; }

private:
    using Cell = std::pair<std::int32_t, std::int32_t>;
    // The stamp's width and height in cells; nothing while the copy buffer holds none.
    std::optional<Cell> stampSize() const;
    void stampAt(Cell topLeft);
    // Outlines the stamp with its top-left at `topLeft`, or nothing.
    void outline(std::optional<Cell> topLeft);

    TerrainToolHost& host_;
    // The places of the stroke's stamps, while a stroke is on.
    std::optional<core::StampGrid> stroke_;
    QRect preview_;
};
