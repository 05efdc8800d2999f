#include "overviewcanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

// One step of a common mouse wheel, in eighths of a degree.
constexpr int wheelStep = 120;
// An outline smaller than this, in pixels, is lost among the cells' colours.
constexpr int smallestOutline = 8;

const std::uint32_t* cellsOf(const QImage& picture)
{
    return reinterpret_cast<const std::uint32_t*>(picture.constBits());
}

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
    layOut();
}

void OverviewCanvas::setScale(double pixelsPerCell)
{
    if (pixelsPerCell == scale_.pixelsPerCell())
        return;
    scale_ = core::OverviewScale(pixelsPerCell);
    layOut();
}

void OverviewCanvas::layOut()
{
    setFixedSize(scale_.pixels(picture_.width()), scale_.pixels(picture_.height()));
    if (scale_.shrinks() && !picture_.isNull()) {
        shrunk_.shrink(cellsOf(picture_), picture_.width(), picture_.height(), scale_);
        shrunkImage_ = QImage(reinterpret_cast<const uchar*>(shrunk_.pixels()), shrunk_.width(), shrunk_.height(),
            shrunk_.width() * int(sizeof(std::uint32_t)), QImage::Format_RGB32);
    } else {
        shrunkImage_ = QImage();
    }
    update();
}

void OverviewCanvas::cellsChanged(const QRect& cells)
{
    if (!shrunkImage_.isNull()) {
        const core::TerrainEdit::Rectangle drawn = shrunk_.update(cellsOf(picture_), {cells.left(), cells.top(), cells.width(), cells.height()});
        update(drawn.left, drawn.top, drawn.width, drawn.height);
        return;
    }
    // Smooth-free scaling by a number that is not whole can take a cell's pixels one
    // pixel beside its area.
    update(areaOf(cells).adjusted(-1, -1, 1, 1));
}

void OverviewCanvas::setViewCells(const QRect& cells)
{
    if (cells == viewCells_)
        return;
    // The outline is drawn one pixel around the view's cells.
    update(outlineOf(viewCells_).adjusted(-2, -2, 2, 2));
    viewCells_ = cells;
    update(outlineOf(viewCells_).adjusted(-2, -2, 2, 2));
}

void OverviewCanvas::setSelectedCells(const std::optional<QRect>& cells)
{
    if (cells == selectedCells_)
        return;
    if (selectedCells_)
        update(outlineOf(*selectedCells_).adjusted(-2, -2, 2, 2));
    selectedCells_ = cells;
    if (selectedCells_)
        update(outlineOf(*selectedCells_).adjusted(-2, -2, 2, 2));
}

QRect OverviewCanvas::areaOf(const QRect& cells) const
{
    return QRect(QPoint(scale_.firstPixel(cells.left()), scale_.firstPixel(cells.top())),
        QPoint(scale_.lastPixel(cells.right()), scale_.lastPixel(cells.bottom())));
}

QPoint OverviewCanvas::cellAt(const QPoint& point) const
{
    return {scale_.cellAt(point.x(), picture_.width()), scale_.cellAt(point.y(), picture_.height())};
}

QRect OverviewCanvas::outlineOf(const QRect& cells) const
{
    QRect outline = areaOf(cells);
    const QPoint centre = outline.center();
    // Grown at an edge of the terrain, it stays whole on the canvas.
    if (outline.width() < smallestOutline) {
        outline.setWidth(smallestOutline);
        outline.moveCenter(centre);
        outline.moveLeft(std::max(0, std::min(outline.left(), width() - smallestOutline)));
    }
    if (outline.height() < smallestOutline) {
        outline.setHeight(smallestOutline);
        outline.moveCenter(QPoint(outline.center().x(), centre.y()));
        outline.moveTop(std::max(0, std::min(outline.top(), height() - smallestOutline)));
    }
    return outline;
}

void OverviewCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    if (!shrunkImage_.isNull()) {
        painter.drawImage(event->rect().topLeft(), shrunkImage_, event->rect());
    } else {
        // Only the cells under the exposed area are scaled.
        const QRect exposed = event->rect();
        const QRect cells = QRect(cellAt(exposed.topLeft()), cellAt(exposed.bottomRight())).adjusted(-1, -1, 1, 1).intersected(picture_.rect());
        const double scale = scale_.pixelsPerCell();
        if (!cells.isEmpty())
            painter.drawImage(QRectF(cells.left() * scale, cells.top() * scale, cells.width() * scale, cells.height() * scale), picture_, cells);
    }
    if (selectedCells_) {
        painter.setPen(QPen(Qt::yellow, 1, Qt::DashLine));
        painter.drawRect(outlineOf(*selectedCells_));
    }
    // White over a black line, so the view shows on any colour.
    const QRect view = outlineOf(viewCells_);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(view);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(view);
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
