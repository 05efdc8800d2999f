#include "brushtool.h"

#include "terraindocument.h"
#include "terraintoolhost.h"

#include <QPainter>

BrushTool::BrushTool(TerrainToolHost& host)
    : host_(host)
{
}

void BrushTool::paintAt(int index)
{
    const auto texture = host_.currentTexture();
    const auto cell = host_.terrainCellOf(index);
    if (texture && cell)
        host_.document().paint(cell->first, cell->second, *texture);
}

void BrushTool::drag(const CellEvent& event)
{
    paintAt(event.index);
}

// The release belongs to the cell of the press, which the stroke paints last.
void BrushTool::release(const CellEvent& event)
{
    paintAt(event.index);
    host_.document().endStroke();
}

void BrushTool::hover(const CellEvent& event)
{
    pointed_ = event.index;
}

void BrushTool::deactivate()
{
    host_.document().endStroke();
    pointed_ = -1;
}

QRect BrushTool::previewRect() const
{
    const auto cell = pointed_ < 0 ? std::nullopt : host_.terrainCellOf(pointed_);
    if (!cell)
        return {};
    return host_.viewRectOfTerrainCell(cell->first, cell->second);
}

void BrushTool::paintPreview(QPainter& painter) const
{
    const QRect outline = previewRect();
    if (outline.isEmpty())
        return;
    // Inverted, so that it shows on any picture.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outline.adjusted(0, 0, -1, -1));
    painter.restore();
}

QString BrushTool::status() const
{
    return "Pinceau : 1 × 1";
}
