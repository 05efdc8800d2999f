#pragma once

#include "terrainmap.h"

#include <QObject>
#include <QRect>

#include <cstdint>

class CellGrid;
class QKeyEvent;
class QScrollBar;
class QWidget;
class TerrainDocument;
class TexturePictures;
struct EditorSettings;
namespace core {
class TerrainEdit;
}

// The tile view: a window of the terrain as pictures, columns × rows of view cells from
// the scroll origin, with its two scroll bars. It follows the document: an edit redraws
// the cells it changed, a new size or a terrain read redraws all and sets the bars to
// reach the terrain's last column and row.
class TileView : public QObject {
    Q_OBJECT

public:
    // Builds the cells and the bars in `frame`, where the settings place them.
    TileView(QWidget& frame, const TerrainDocument& document, const EditorSettings& settings, TexturePictures& pictures);

    CellGrid* cells() const { return cells_; }
    QScrollBar* horizontalBar() const { return horizontal_; }
    QScrollBar* verticalBar() const { return vertical_; }
    const core::Viewport& origin() const { return origin_; }

    // Redraws every view cell from the terrain and the scroll origin.
    void redraw();

    // The terrain cell under a view cell, at the scroll origin in force.
    std::int64_t terrainColumnOf(int index) const;
    std::int64_t terrainRowOf(int index) const;
    // Where terrain cell (x, y) lies in the view's pixels; it may lie beyond the view.
    QRect rectOfTerrainCell(std::int64_t x, std::int64_t y) const;
    // A rectangle in twips of the terrain frame, in the view's pixels.
    static QRect pixelsOfFrameTwips(const QRect& twips);

    // Moves the view so that terrain cell (x, y) is in its centre, as far as the bars go.
    void centreOn(int x, int y);
    // Moves the view for an arrow, Home or End; false for any other key.
    bool moveByKey(const QKeyEvent& key);

    // The scroll bars' maxima, as 16-bit values; a value beyond 16 bits leaves its maximum.
    void setScrollMaxima(std::int64_t horizontal, std::int64_t vertical);
    std::int16_t horizontalMaximum() const { return horizontalMaximum_; }
    std::int16_t verticalMaximum() const { return verticalMaximum_; }

signals:
    // The scroll origin changed.
    void moved();

private:
    void redrawCell(std::int64_t x, std::int64_t y);
    void redrawEdited(const core::TerrainEdit& edit);
    void reachTerrainSize();
    void applyScrollRange();

    const TerrainDocument& document_;
    const EditorSettings& settings_;
    TexturePictures& pictures_;
    CellGrid* cells_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    core::Viewport origin_;
    std::int16_t horizontalMaximum_ = 32767;
    std::int16_t verticalMaximum_ = 32767;
};
