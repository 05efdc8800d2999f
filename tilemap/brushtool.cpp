/*
 * Turns pointer events on map cells into painted strokes. press() gets a stroke number from the
 * editing object and clears one mark per map cell; drag() paints under the same number and skips
 * the marked cells. Both go through square(), which lists the cells under the brush and also feeds
 * the preview outline.
 */
#include "brushtool.h"

#include "brushsquare.h"
#include "cellgrid.h"
#include "mapediting.h"
#include "mapselection.h"
#include "mapview.h"

#include <QKeyEvent>
#include <QPainter>

BrushTool::BrushTool(MapEditing& editing, const MapSelection& selection, const MapView& view, std::function<void(const QString&)> tell)
    : editing_(editing)
    , selection_(selection)
    , view_(view)
    , tell_(std::move(tell))
{
}

bool BrushTool::onMap(int index) const
{
    // On an empty map no index passes, so square() returns before it divides by the column count.
    return index >= 0 && index < view_.mapCellCount();
}

std::vector<int> BrushTool::square(int index) const
{
    std::vector<int> cells;
    if (!onMap(index))
        return cells;
    const int cols = view_.mapCols();
    // With 20 columns, index 45 is column 5, row 2; a brush of size 3 then gives a list that
    // starts at 24 and ends at 66. previewRect() relies on the first and last cells being opposite
    // corners.
    const core::CellSquare area = core::brushSquare(index % cols, index / cols, size_, cols, view_.mapCellCount() / cols);
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            cells.push_back(y * cols + x);
    return cells;
}

void BrushTool::paintAt(int index)
{
    std::vector<int> cells = square(index);
    std::erase_if(cells, [&](int cell) { return stroked_[std::size_t(cell)]; });
    for (const int cell : cells)
        stroked_[std::size_t(cell)] = true;
    if (!cells.empty())
        editing_.paintCells(cells, stroke_);
}

void BrushTool::press(const CellEvent& event)
{
    if (!onMap(event.index))
        return;
    pointer_ = event.index;
    if (selection_.cadre() || event.button != Qt::LeftButton)
        return;
    stroke_ = editing_.beginStroke();
    stroked_.assign(std::size_t(view_.mapCellCount()), false);
    paintAt(event.index);
}

void BrushTool::drag(const CellEvent& event)
{
    pointer_ = event.index;
    // The marks are empty before the first press and after deactivate(), and no longer match once
    // the map's cell count changes. Such a drag waits for a new press, so no mark is read out of
    // range.
    if (selection_.cadre() || event.button != Qt::LeftButton || !onMap(event.index)
        || stroked_.size() != std::size_t(view_.mapCellCount()))
        return;
    paintAt(event.index);
}

void BrushTool::hover(const CellEvent& event)
{
    pointer_ = onMap(event.index) ? event.index : -1;
}

bool BrushTool::key(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_BracketRight)
        size_ = core::largerBrush(size_);
    else if (event.key() == Qt::Key_BracketLeft)
        size_ = core::smallerBrush(size_);
    else
        return false;
    tell_(status());
    return true;
}

void BrushTool::deactivate()
{
    pointer_ = -1;
    stroked_.clear();
}

QString BrushTool::status() const
{
    return QString("Brush: %1 × %1").arg(size_);
}

QRect BrushTool::previewRect() const
{
    const std::vector<int> cells = square(pointer_);
    if (cells.empty())
        return {};
    const CellGrid& grid = *view_.imgTile();
    return grid.cell(cells.front()).rect.united(grid.cell(cells.back()).rect);
}

// The square's outline lies on the grid's frames of its edge cells, inverted so that
// it shows on any picture, and leaves the pictures themselves as they are.
void BrushTool::paintPreview(QPainter& painter) const
{
    const QRect area = previewRect();
    if (area.isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel outline covers one pixel more than the rectangle's width and height: a 64 × 64
    // area is drawn as 63 × 63 to stay inside.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
}
