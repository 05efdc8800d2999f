#pragma once

#include "brushsquare.h"
#include "viewtool.h"

#include <QString>

#include <functional>
#include <vector>

class MapEditing;
class MapSelection;
class MapView;

// The default tool of the map view: a left press paints the square of cells under the
// pointer with the current tile and starts a stroke, and a left drag paints every square
// it passes as part of that stroke; neither paints while a rectangle is being drawn.
// `[` and `]` make the square smaller and larger, from 1 × 1 to 9 × 9 cells, centred on
// the pointer and clipped at the map's edge; its outline follows the pointer.
class BrushTool : public ViewTool {
public:
    BrushTool(MapEditing& editing, const MapSelection& selection, const MapView& view, std::function<void(const QString&)> tell);

    void press(const CellEvent& event) override;
    void drag(const CellEvent& event) override;
    void hover(const CellEvent& event) override;
    bool key(const QKeyEvent& event) override;
    void deactivate() override;
    void paintPreview(QPainter& painter) const override;
    QRect previewRect() const override;

    int size() const { return size_; }
    // What the status line says of the brush.
    QString status() const;
    // The view cells the square under view cell `index` covers, row by row.
    std::vector<int> square(int index) const;

private:
    // Paints the cells of the square that the stroke has not painted yet, so that each
    // cell of a stroke takes one code, also a random one.
    void paintAt(int index);
    bool onMap(int index) const;

    MapEditing& editing_;
    const MapSelection& selection_;
    const MapView& view_;
    std::function<void(const QString&)> tell_;
    int size_ = core::smallestBrush;
    int stroke_ = 0;
    // The cells the stroke painted, by index.
    std::vector<bool> stroked_;
    // The cell under the pointer, -1 away from the map.
    int pointer_ = -1;
};
