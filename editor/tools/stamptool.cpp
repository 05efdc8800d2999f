#include "stamptool.h"

#include "terraindocument.h"
#include "terraintoolhost.h"

#include <QPainter>

namespace {

const QString noStampText = "Le tampon est vide : copiez d'abord un bloc du terrain (Copier).";

} // namespace

StampTool::StampTool(TerrainToolHost& host)
    : host_(host)
{
}

std::optional<StampTool::Cell> StampTool::stampSize() const
{
    const core::TerrainClipboard* clipboard = host_.clipboard();
    // A copy of a selection whose corners were not both set yet copied nothing.
    if (!clipboard || clipboard->spanX < 0 || clipboard->spanY < 0)
        return std::nullopt;
    return Cell{clipboard->spanX + 1, clipboard->spanY + 1};
}

void StampTool::press(const CellEvent& event)
{
    const auto cell = host_.terrainCellOf(event.index);
    if (event.button != Qt::LeftButton || !cell)
        return;
    const auto size = stampSize();
    if (!size) {
        host_.showStatus(noStampText);
        return;
    }
    stroke_.emplace(cell->first, cell->second, size->first, size->second);
    drag(event);
}

void StampTool::drag(const CellEvent& event)
{
    const auto cell = host_.terrainCellOf(event.index);
    if (!stroke_ || !cell)
        return;
    if (const auto place = stroke_->placeAt(cell->first, cell->second)) {
        stampAt(*place);
        outline(*place);
    }
}

// The release tells the cell of the press: the outline stays on the last stamp until the
// pointer moves.
void StampTool::release(const CellEvent&)
{
    deactivate();
}

void StampTool::hover(const CellEvent& event)
{
    // During a stroke the outline stays on the stamp last laid.
    if (!stroke_)
        outline(host_.terrainCellOf(event.index));
}

void StampTool::deactivate()
{
    if (!stroke_)
        return;
    stroke_.reset();
    host_.document().endStroke();
}

void StampTool::stampAt(Cell topLeft)
{
    const core::TerrainClipboard& stamp = *host_.clipboard();
    const Cell size = *stampSize();
    TerrainDocument& document = host_.document();
    // Clipped at the terrain's edge, as the brush is: a stamp never paints a cell the
    // view shows black.
    for (std::int32_t dy = 0; dy < size.second; ++dy)
        for (std::int32_t dx = 0; dx < size.first; ++dx) {
            const std::int64_t x = std::int64_t(topLeft.first) + dx;
            const std::int64_t y = std::int64_t(topLeft.second) + dy;
            if (document.terrain().inRectangle(x, y))
                document.paint(x, y, stamp.cells(dx, dy));
        }
}

void StampTool::outline(std::optional<Cell> topLeft)
{
    const auto size = stampSize();
    if (!topLeft || !size) {
        preview_ = {};
        return;
    }
    preview_ = host_.viewRectOfTerrainCell(topLeft->first, topLeft->second)
                   .united(host_.viewRectOfTerrainCell(topLeft->first + size->first - 1, topLeft->second + size->second - 1));
}

void StampTool::paintPreview(QPainter& painter) const
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A black frame inside a white one shows on any picture.
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(preview_.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(preview_.adjusted(1, 1, -2, -2));
    painter.restore();
}
