#include "cellgrid.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

CellGrid::CellGrid(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CellGrid::setCellCount(int count)
{
    cells_.resize(std::size_t(std::max(count, 0)));
    update();
}

void CellGrid::updateCell(int index)
{
    const Cell& cell = cells_[std::size_t(index)];
    update(cell.rect);
}

void CellGrid::setCellRect(int index, const QRect& rect)
{
    Cell& cell = cells_[std::size_t(index)];
    if (cell.rect == rect)
        return;
    if (cell.visible)
        update(cell.rect);
    cell.rect = rect;
    updateCell(index);
}

void CellGrid::setPicture(int index, const QImage& picture)
{
    cells_[std::size_t(index)].picture = picture;
    updateCell(index);
}

void CellGrid::setFramed(int index, bool framed)
{
    Cell& cell = cells_[std::size_t(index)];
    if (cell.framed == framed)
        return;
    cell.framed = framed;
    updateCell(index);
}

void CellGrid::setCellVisible(int index, bool visible)
{
    Cell& cell = cells_[std::size_t(index)];
    if (cell.visible == visible)
        return;
    cell.visible = visible;
    updateCell(index);
}

void CellGrid::setOutline(const Outline& outline)
{
    const int margin = std::max(outline_.width, outline.width);
    if (outline_.visible)
        update(outline_.rect.adjusted(-margin, -margin, margin, margin));
    outline_ = outline;
    if (outline_.visible)
        update(outline_.rect.adjusted(-margin, -margin, margin, margin));
}

int CellGrid::cellAt(const QPoint& point) const
{
    for (int i = cellCount() - 1; i >= 0; --i) {
        const Cell& cell = cells_[std::size_t(i)];
        if (cell.visible && cell.rect.contains(point))
            return i;
    }
    return -1;
}

void CellGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    // Frames go on top of the pictures, so that a neighbour's overlap cannot hide them.
    std::vector<int> framed;
    for (int i = 0; i < cellCount(); ++i) {
        const Cell& cell = cells_[std::size_t(i)];
        if (!cell.visible || !cell.rect.intersects(exposed))
            continue;
        const QRect inside = cell.framed ? cell.rect.adjusted(1, 1, -1, -1) : cell.rect;
        if (!cell.picture.isNull())
            painter.drawImage(inside, cell.picture);
        if (cell.framed)
            framed.push_back(i);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    for (const int i : framed)
        painter.drawRect(cells_[std::size_t(i)].rect.adjusted(0, 0, -1, -1));

    if (outline_.visible && outline_.rect.intersects(exposed.adjusted(-outline_.width, -outline_.width, outline_.width, outline_.width))) {
        if (outline_.invert)
            painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        const int inset = outline_.width / 2;
        painter.setPen(QPen(outline_.color, outline_.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(outline_.rect.adjusted(inset, inset, -inset - 1, -inset - 1));
    }
}

void CellGrid::mousePressEvent(QMouseEvent* event)
{
    if (pressedCell_ >= 0)
        return;
    const int index = cellAt(event->position().toPoint());
    if (index < 0)
        return;
    pressedCell_ = index;
    pressedButton_ = event->button();
    emit cellPressed(index, event->button());
}

void CellGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressedCell_ < 0 || event->button() != pressedButton_)
        return;
    const int index = pressedCell_;
    pressedCell_ = -1;
    pressedButton_ = Qt::NoButton;
    emit cellReleased(index, event->button());
    if (cellAt(event->position().toPoint()) == index)
        emit cellClicked(index, event->button());
}

// The second press of a double-click raises no press of its own, but its release
// still belongs to the cell.
void CellGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = cellAt(event->position().toPoint());
    if (index < 0 || pressedCell_ >= 0)
        return;
    pressedCell_ = index;
    pressedButton_ = event->button();
    emit cellDoubleClicked(index);
}

void CellGrid::mouseMoveEvent(QMouseEvent* event)
{
    const int index = pressedCell_ >= 0 ? pressedCell_ : cellAt(event->position().toPoint());
    if (index >= 0)
        emit cellMoved(index);
}

bool CellGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = cellAt(help->pos());
        if (index >= 0 && !cells_[std::size_t(index)].toolTip.isEmpty())
            QToolTip::showText(help->globalPos(), cells_[std::size_t(index)].toolTip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
