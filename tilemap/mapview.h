#pragma once

#include <QImage>
#include <QWidget>

class CellGrid;
class CellSet;
class MapDocument;
class frmTextures;
class QScrollBar;

// The map view of the main window (Outer): the cells of the document's map on a black
// canvas (Inner) that two scroll bars slide. It draws each cell with the palette block
// of its code, taken from the palette's blocks cut once, and redraws only the cells the
// document says changed, or the whole map when it took another size.
class MapView : public QWidget {
    Q_OBJECT

public:
    MapView(MapDocument& document, frmTextures& palette, QWidget* parent);

    // Cells 0 to Rows × Cols − 1 laid out at the zoom in force. BuildView loads the cells
    // a larger map needs; ResizeView only moves and sizes them.
    void BuildView();
    void ResizeView();
    // Gives every cell the palette block of its code; the last cell's becomes the
    // current tile.
    void RedrawMap();
    // Hides every loaded cell, so that cells of a larger map do not stay behind.
    void hideAllCells();
    // The whole view again for another map: every cell hidden, built and redrawn.
    void showWholeMap();
    // Gives the cells the blocks of their codes.
    void showCells(const CellSet& cells);

    // Cells are 16 × zoomFactor pixels.
    double zoomFactor() const { return zoomFactor_; }
    void setZoomFactor(double factor) { zoomFactor_ = factor; }
    // The side of a cell in pixels at the zoom in force.
    int cellSide() const;
    // False while the window starts: RedrawMap then does nothing.
    bool drawReady() const { return drawReady_; }
    void setDrawReady(bool ready) { drawReady_ = ready; }
    // Every loaded cell gets the thin frame of the grid, or loses it.
    void setGrid(bool framed);

    // Rows × Cols of the current map, 0 for sizes below 1.
    int mapCellCount() const;
    // The map's columns.
    int mapCols() const;

    QWidget* Inner() const { return inner_; }
    CellGrid* imgTile() const { return imgTile_; }
    QScrollBar* HScroll1() const { return hScroll1_; }
    QScrollBar* VScroll1() const { return vScroll1_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scrollCanvas();
    void showResized();
    // The palette block of the cell's code.
    const QImage& blockOfCell(int index) const;

    MapDocument& document_;
    frmTextures& palette_;
    double zoomFactor_ = 2;
    bool drawReady_ = false;
    QWidget* inner_;
    CellGrid* imgTile_;
    QScrollBar* hScroll1_;
    QScrollBar* vScroll1_;
};
