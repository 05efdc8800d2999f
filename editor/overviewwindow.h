#pragma once

#include "overviewpicture.h"

#include <QImage>
#include <QWidget>

class OverviewCanvas;
class QScrollArea;
class TerrainDocument;
class TileView;
class ViewSelection;
struct EditorSettings;
namespace platform {
class Platform;
}

// Aperçu: the whole terrain of the document in its textures' mean colours, with the
// view's rectangle and the selection outlined. A click or a drag moves the view there,
// the wheel zooms. It follows the document's edits cell by cell and reads the textures'
// pictures again only when they are replaced. Whether it is shown, and where, is kept
// for the next start.
class OverviewWindow : public QWidget {
    Q_OBJECT

public:
    // A companion of `mainWindow`, placed clear of it and of `palette`.
    OverviewWindow(QWidget& mainWindow, const QWidget& palette, const TerrainDocument& document, const EditorSettings& settings,
        platform::Platform& platform, TileView& view, const ViewSelection& selection);

    // Draws the whole terrain and shows the window, at its kept place or beside the main
    // window and the palette, covering neither where the screen has room, whole on it.
    void showWindow();
    // Shows the window at the start when it was shown at the end of the last run.
    void showIfKeptShown();

    const core::OverviewPicture& picture() const { return picture_; }
    OverviewCanvas* canvas() const { return canvas_; }
    // Pixels a cell at the window's size, before any zoom: the whole terrain fits, below
    // one pixel a cell where it must.
    double fittingScale() const;

    // The view's cells and the selection moved.
    void showView();
    // The texture pictures were replaced on disk.
    void texturesReplaced();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Draws every cell again, with the canvas at the new picture's size and no zoom.
    void drawAll();
    void edited(const core::TerrainEdit& edit);
    void cellPainted(int x, int y);
    void moveViewTo(int x, int y);
    void zoom(int steps);
    void applyScale();
    void keepPlace() const;

    QWidget& mainWindow_;
    const QWidget& palette_;
    const TerrainDocument& document_;
    const EditorSettings& settings_;
    platform::Platform& platform_;
    TileView& view_;
    const ViewSelection& selection_;
    core::OverviewPicture picture_;
    QImage image_;
    QScrollArea* scrollArea_;
    OverviewCanvas* canvas_;
    int zoomSteps_ = 0;
};
