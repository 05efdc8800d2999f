#include "overviewcanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// One step of a common mouse wheel, in eighths of a degree.
constexpr int wheelStep = 120;

} // namespace

OverviewCanvas::OverviewCanvas(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void OverviewCanvas::setPicture(const QImage& picture)
{
    picture_ = picture;
    setScale(scale_);
    update();
}

void OverviewCanvas::cellsChanged(const QRect& cells)
{
    // At a scale that is no whole number, a cell's pixels can lie one pixel beside the
    // area that rounding down gives.
    update(areaOf(cells).adjusted(-1, -1, 1, 1));
}

void OverviewCanvas::setScale(double pixelsPerCell)
{
    scale_ = pixelsPerCell;
    setFixedSize(int(std::ceil(picture_.width() * scale_)), int(std::ceil(picture_.height() * scale_)));
    update();
}

void OverviewCanvas::setViewCells(const QRect& cells)
{
    if (cells == viewCells_)
        return;
    // The outline is drawn one pixel around the view's cells.
    update(areaOf(viewCells_).adjusted(-2, -2, 2, 2));
    viewCells_ = cells;
    update(areaOf(viewCells_).adjusted(-2, -2, 2, 2));
}

void OverviewCanvas::setSelectedCells(const std::optional<QRect>& cells)
{
    if (cells == selectedCells_)
        return;
    if (selectedCells_)
        update(areaOf(*selectedCells_).adjusted(-2, -2, 2, 2));
    selectedCells_ = cells;
    if (selectedCells_)
        update(areaOf(*selectedCells_).adjusted(-2, -2, 2, 2));
}

QRect OverviewCanvas::areaOf(const QRect& cells) const
{
    const auto at = [this](int cell) { return int(std::floor(cell * scale_)); };
    return QRect(QPoint(at(cells.left()), at(cells.top())), QPoint(at(cells.right() + 1) - 1, at(cells.bottom() + 1) - 1));
}

QPoint OverviewCanvas::cellAt(const QPoint& point) const
{
    const auto cell = [this](int at, int cells) { return std::clamp(int(std::floor(at / scale_)), 0, std::max(cells - 1, 0)); };
    return {cell(point.x(), picture_.width()), cell(point.y(), picture_.height())};
}

void OverviewCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    // Only the cells under the exposed area are scaled.
    const QRectF exposed = event->rect();
    const QRect cells = QRect(cellAt(exposed.topLeft().toPoint()), cellAt(exposed.bottomRight().toPoint())).adjusted(-1, -1, 1, 1).intersected(picture_.rect());
    if (!cells.isEmpty())
        painter.drawImage(QRectF(cells.left() * scale_, cells.top() * scale_, cells.width() * scale_, cells.height() * scale_), picture_, cells);
    if (selectedCells_) {
        painter.setPen(QPen(Qt::yellow, 1, Qt::DashLine));
        painter.drawRect(areaOf(*selectedCells_));
    }
    // White over a black line, so the view shows on any colour.
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(areaOf(viewCells_));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(areaOf(viewCells_));
}

void OverviewCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        point(event->position().toPoint());
}

void OverviewCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        point(event->position().toPoint());
}

void OverviewCanvas::wheelEvent(QWheelEvent* event)
{
    // Touchpads send fractions of a step; they add up to whole ones.
    wheelEighths_ += event->angleDelta().y();
    const int steps = wheelEighths_ / wheelStep;
    wheelEighths_ -= steps * wheelStep;
    if (steps != 0)
        emit zoomAsked(steps);
    event->accept();
}

void OverviewCanvas::point(const QPoint& at)
{
    if (picture_.isNull())
        return;
    const QPoint cell = cellAt(at);
    emit cellPointed(cell.x(), cell.y());
}
