#include "brushtool.h"

#include "randomtextures.h"
#include "terraindocument.h"
#include "terraintoolhost.h"

#include <QKeyEvent>
#include <QPainter>

BrushTool::BrushTool(TerrainToolHost& host)
    : host_(host)
{
}

std::optional<QRect> BrushTool::squareAt(int index) const
{
    const auto cell = host_.terrainCellOf(index);
    if (!cell)
        return std::nullopt;
    // The single cell paints wherever it is, as the view's click always did; a larger
    // square stops at the terrain's edge.
    if (side_ == core::smallestBrush)
        return QRect(cell->first, cell->second, 1, 1);
    const core::TerrainMap& terrain = host_.document().terrain();
    const core::CellSquare square = core::brushSquare(cell->first, cell->second, side_, terrain.width, terrain.height);
    if (square.width == 0)
        return std::nullopt;
    return QRect(square.left, square.top, square.width, square.height);
}

void BrushTool::paintAt(int index)
{
    const auto texture = host_.currentTexture();
    const auto square = squareAt(index);
    if (!texture || !square)
        return;
    RandomTextures& random = host_.randomTextures();
    for (int y = square->top(); y <= square->bottom(); ++y)
        for (int x = square->left(); x <= square->right(); ++x)
            host_.document().paint(x, y, *random.valueFor(texture));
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

bool BrushTool::key(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_BracketLeft && key.key() != Qt::Key_BracketRight)
        return false;
    side_ = key.key() == Qt::Key_BracketRight ? core::largerBrush(side_) : core::smallerBrush(side_);
    host_.showStatus(status());
    return true;
}

void BrushTool::deactivate()
{
    host_.document().endStroke();
    pointed_ = -1;
}

// The single cell needs no outline: the pointer shows it, and the view looks as it
// always did.
QRect BrushTool::previewRect() const
{
    const auto square = pointed_ < 0 || side_ == core::smallestBrush ? std::nullopt : squareAt(pointed_);
    if (!square)
        return {};
    return host_.viewRectOfTerrainCell(square->left(), square->top()) | host_.viewRectOfTerrainCell(square->right(), square->bottom());
}

void BrushTool::paintPreview(QPainter& painter) const
{
    const QRect covered = previewRect();
    if (covered.isEmpty())
        return;
    // Inverted, so that it shows on any picture, and a pixel inside the cells' edges,
    // where the selection's outline never lies: inverting it would hide it.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(covered.adjusted(1, 1, -3, -3));
    painter.restore();
}

QString BrushTool::status() const
{
    return QString("Pinceau : %1 × %1").arg(side_);
}
