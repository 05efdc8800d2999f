#pragma once

#include "terrainmap.h"

#include <QObject>
#include <QRect>

#include <optional>

class CellGrid;
class TileView;
struct EditorSettings;
namespace platform {
class Platform;
}

// The rectangle selection of the tile view, in view cells, set by two corner releases,
// and its outline Shape1 over the selected cells. It applies at the scroll origin in
// force: scrolling moves neither the selection nor its outline.
class ViewSelection : public QObject {
    Q_OBJECT

public:
    ViewSelection(platform::Platform& platform, const EditorSettings& settings, const TileView& view, CellGrid& cells, QObject* parent);

    const core::TileSelection& selection() const { return selection_; }
    // The outline, in twips of the terrain frame.
    QRect shape() const { return shape_; }
    // The terrain cells of the outlined selection at the scroll origin in force; nothing
    // before the first outline.
    std::optional<QRect> selectedCells() const;

    // Counts a corner release; true once it completed the selection, corners ordered
    // and the beep sounded.
    bool takeCorner(int index);
    // Outlines the selection the second corner completed, ready for the next first one.
    void outline();
    // Ready for the next first corner, the outline left where it was.
    void endCorners() { selection_.cornerClicks = 0; }

signals:
    // A selection was outlined.
    void moved();

private:
    void place(const QRect& twips);

    platform::Platform& platform_;
    const EditorSettings& settings_;
    const TileView& view_;
    CellGrid& cells_;
    core::TileSelection selection_;
    QRect shape_;
    bool outlined_ = false;
};
