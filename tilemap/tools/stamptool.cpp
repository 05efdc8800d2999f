/*
 * Paints the host's stamp along a drag and outlines where it lies. press lays the grid and takes a
 * stroke number, then calls drag, so the first stamp goes the same way as later ones; release
 * drops the grid. A set grid_ is what marks a drag: drag does nothing without it, and hover does
 * nothing with it. outlineAt keeps the rectangle that paintPreview and previewRect share.
 */
#include "stamptool.h"

#include "mapstamp.h"
#include "maptoolhost.h"
#include "toolchange.h"

#include <QPainter>

#include <algorithm>

StampTool::StampTool(MapToolHost& host)
    : host_(host)
{
}

void StampTool::press(const CellEvent& event)
{
    const int cell = host_.mapCellOf(event.index);
    if (event.button != Qt::LeftButton || cell < 0)
        return;
    const MapStamp& stamp = host_.stamp();
    if (stamp.empty()) {
        host_.showStatus("No stamp yet: right-click two corners, holding Ctrl at the second, to take one");
        return;
    }
    const int cols = host_.document().map()->Cols();
    grid_.emplace(cell % cols, cell / cols, stamp.width(), stamp.height());
    stroke_ = host_.newStroke();
    drag(event);
}

void StampTool::drag(const CellEvent& event)
{
    const int cell = host_.mapCellOf(event.index);
    if (!grid_ || cell < 0)
        return;
    const int cols = host_.document().map()->Cols();
    if (const auto place = grid_->placeAt(cell % cols, cell / cols)) {
        stampAt(place->first, place->second);
        outlineAt(QPoint(place->first, place->second));
    }
}

void StampTool::release(const CellEvent&)
{
    grid_.reset();
}

void StampTool::hover(const CellEvent& event)
{
    const int cell = host_.mapCellOf(event.index);
    // During a drag the outline stays on the grid place last stamped instead of following the
    // pointer cell by cell.
    if (grid_)
        return;
    const int cols = host_.document().map()->Cols();
    outlineAt(cell < 0 || host_.stamp().empty() ? std::nullopt : std::optional(QPoint(cell % cols, cell / cols)));
}

void StampTool::deactivate()
{
    grid_.reset();
    outlineAt(std::nullopt);
}

void StampTool::stampAt(int col, int row)
{
    const MAP& map = *host_.document().map();
    const MapStamp& stamp = host_.stamp();
    std::vector<std::uint16_t> cells;
    CodeList codes;
    // The loops are clipped to the map, while the stamp is read relative to its own corner: a
    // stamp four wide at column -2 paints map columns 0 and 1 with its columns 2 and 3.
    for (int y = std::max(row, 0); y < std::min(row + stamp.height(), int(map.Rows())); ++y)
        for (int x = std::max(col, 0); x < std::min(col + stamp.width(), int(map.Cols())); ++x) {
            cells.push_back(std::uint16_t(y * map.Cols() + x));
            codes.add(stamp.codeAt(x - col, y - row));
        }
    MapEdit edit = MapEdit::paintEach(map, CellSet::list(std::move(cells)), std::move(codes));
    // The shared stroke number joins the stamps of a drag into one step.
    if (!edit.changesNothing())
        host_.document().edit(toolChange(std::move(edit), host_), stroke_);
}

void StampTool::outlineAt(std::optional<QPoint> cell)
{
    QRect outline;
    if (cell) {
        const MAP& map = *host_.document().map();
        const MapStamp& stamp = host_.stamp();
        // In a map 20 wide, a stamp four wide at column 18 ends at min(22, 20) - 1 = 19.
        const int right = std::min(cell->x() + stamp.width(), int(map.Cols())) - 1;
        const int bottom = std::min(cell->y() + stamp.height(), int(map.Rows())) - 1;
        const QRect from = host_.viewRectOfMapCell(std::max(cell->y(), 0) * map.Cols() + std::max(cell->x(), 0));
        const QRect to = host_.viewRectOfMapCell(bottom * map.Cols() + right);
        outline = from.united(to);
    }
    if (outline == outline_)
        return;
    outline_ = outline;
    host_.previewChanged();
}

void StampTool::paintPreview(QPainter& painter) const
{
    if (outline_.isEmpty())
        return;
    painter.setBrush(Qt::NoBrush);
    // Black dashes over a white line keep the outline visible on dark and light blocks.
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(outline_.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(outline_.adjusted(0, 0, -1, -1));
}

QRect StampTool::previewRect() const
{
    return outline_;
}
