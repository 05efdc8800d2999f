/*
 * Paints an array of picture cells in one widget and turns its mouse events into signals that name
 * a cell. Setters change one cell, keep the count of see-through cells in step and ask for a
 * repaint of the places touched; a changed rectangle or cell count also marks the bucket index
 * stale. Painting and hit tests both go through cellsMeeting, which rebuilds a stale index first
 * and fills the shared scratch list found_, so neither may run while the other still walks that
 * list. Mouse handlers share the pressed and dragged state, set by a press and ended by the
 * release of the same button.
 */
#include "cellgrid.h"

#include "viewtool.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <cstdint>

CellGrid::CellGrid(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is held, and cellMoved could not follow a
    // hovering pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CellGrid::setCellCount(int count)
{
    const std::size_t size = std::size_t(std::max(count, 0));
    // Cells about to go are taken off the count while they still exist. New cells have no picture
    // yet, so each counts as see-through: growing from 2 to 5 adds 3.
    for (std::size_t i = size; i < cells_.size(); ++i)
        showingUnder_ -= int(showsUnder(cells_[i]));
    if (size > cells_.size())
        showingUnder_ += int(size - cells_.size());
    cells_.resize(size);
    index_.valid = false;
    updateOpacity();
    update();
}

bool CellGrid::showsUnder(const Cell& cell)
{
    return !cell.visible || cell.picture.isNull() || cell.picture.hasAlphaChannel();
}

// The caller takes showsUnder before it changes the cell and passes it here, since afterwards the
// old state can no longer be worked out.
void CellGrid::recount(bool showedUnder, const Cell& cell)
{
    const bool shows = showsUnder(cell);
    if (shows == showedUnder)
        return;
    showingUnder_ += shows ? 1 : -1;
    updateOpacity();
}

void CellGrid::setCoversWidget(bool covers)
{
    coversWidget_ = covers;
    updateOpacity();
}

void CellGrid::updateOpacity()
{
    const bool opaque = coversWidget_ && showingUnder_ == 0;
    if (opaque != testAttribute(Qt::WA_OpaquePaintEvent))
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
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
    // The old place is repainted before the rectangle is replaced; a hidden cell left nothing
    // there to clear.
    if (cell.visible)
        update(cell.rect);
    cell.rect = rect;
    index_.valid = false;
    updateCell(index);
}

void CellGrid::setPicture(int index, const QImage& picture)
{
    Cell& cell = cells_[std::size_t(index)];
    const bool showedUnder = showsUnder(cell);
    cell.picture = picture;
    recount(showedUnder, cell);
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
    const bool showedUnder = showsUnder(cell);
    cell.visible = visible;
    recount(showedUnder, cell);
    updateCell(index);
}

void CellGrid::setOutline(const Outline& outline)
{
    // The wider of the two outlines sets the margin for both repaints, and the old place must be
    // marked before outline_ is overwritten.
    const int margin = std::max(outline_.width, outline.width);
    if (outline_.visible)
        update(outline_.rect.adjusted(-margin, -margin, margin, margin));
    outline_ = outline;
    if (outline_.visible)
        update(outline_.rect.adjusted(-margin, -margin, margin, margin));
}

// Works like a counting sort: one pass counts the cells of each bucket, running sums turn the
// counts into start offsets, and a second pass writes the cell indices. Counts 2, 0, 3 give the
// offsets 0, 2, 2, 5, so bucket 1 is empty and bucket 2 owns entries 2 to 4.
void CellGrid::buildIndex() const
{
    Index& index = index_;
    index = Index{};
    // Set before the early return below, so that a grid without any sized cell is not indexed
    // again at each query; its empty bounds make cellsMeeting return nothing.
    index.valid = true;
    int largest = 0;
    for (const Cell& cell : cells_) {
        if (cell.rect.isEmpty())
            continue;
        index.bounds |= cell.rect;
        largest = std::max({largest, cell.rect.width(), cell.rect.height()});
    }
    if (index.bounds.isEmpty())
        return;
    // Buckets at least as large as the largest cell keep each cell in at most four of
    // them; cells scattered far apart get larger buckets rather than a huge grid.
    index.side = std::max(64, largest);
    // Rounds up, so a partly covered last bucket counts: 130 pixels at side 64 give 193 / 64 = 3.
    // The sum is made in 64 bits so it cannot overflow.
    const auto bucketsAcross = [&](int length) { return int((std::int64_t(length) + index.side - 1) / index.side); };
    const std::int64_t limit = 4 * std::int64_t(cells_.size()) + 4096;
    // With 100 cells the limit is 4496 buckets. Bounds of 64000 × 64000 need 1000 × 1000 at side
    // 64, so the side doubles up to 1024, where 63 × 63 = 3969 fits.
    while (std::int64_t(bucketsAcross(index.bounds.width())) * bucketsAcross(index.bounds.height()) > limit)
        index.side *= 2;
    index.columns = bucketsAcross(index.bounds.width());
    index.rows = bucketsAcross(index.bounds.height());

    const auto visitBuckets = [&](const QRect& rect, auto&& visit) {
        // Relative to the bounds no coordinate is negative, so plain division finds the bucket.
        // QRect's right and bottom are inclusive: a 64-pixel cell at 0 ends at 63 and stays in
        // bucket 0.
        const QRect r = rect.translated(-index.bounds.topLeft());
        for (int row = r.top() / index.side; row <= r.bottom() / index.side; ++row)
            for (int column = r.left() / index.side; column <= r.right() / index.side; ++column)
                visit(row * index.columns + column);
    };
    index.bucketStart.assign(std::size_t(index.columns) * std::size_t(index.rows) + 1, 0);
    for (const Cell& cell : cells_)
        if (!cell.rect.isEmpty())
            visitBuckets(cell.rect, [&](int bucket) { ++index.bucketStart[std::size_t(bucket) + 1]; });
    for (std::size_t b = 1; b < index.bucketStart.size(); ++b)
        index.bucketStart[b] += index.bucketStart[b - 1];
    index.bucketCells.resize(std::size_t(index.bucketStart.back()));
    // A write position for each bucket, starting at its offset; bucketStart itself must stay
    // unchanged for the queries.
    std::vector<int> filled(index.bucketStart.begin(), index.bucketStart.end() - 1);
    for (int i = 0; i < cellCount(); ++i)
        if (!cells_[std::size_t(i)].rect.isEmpty())
            visitBuckets(cells_[std::size_t(i)].rect, [&](int bucket) { index.bucketCells[std::size_t(filled[std::size_t(bucket)]++)] = i; });
}

void CellGrid::cellsMeeting(const QRect& area, std::vector<int>& found) const
{
    found.clear();
    if (!index_.valid)
        buildIndex();
    // Clipping to the bounds keeps the bucket numbers below within the grid.
    const QRect r = area.intersected(index_.bounds).translated(-index_.bounds.topLeft());
    if (r.isEmpty())
        return;
    for (int row = r.top() / index_.side; row <= r.bottom() / index_.side; ++row)
        for (int column = r.left() / index_.side; column <= r.right() / index_.side; ++column) {
            const std::size_t bucket = std::size_t(row * index_.columns + column);
            found.insert(found.end(), index_.bucketCells.begin() + index_.bucketStart[bucket],
                index_.bucketCells.begin() + index_.bucketStart[bucket + 1]);
        }
    // A cell that spans several buckets is found once in each. Sorting brings the copies together
    // for removal and restores index order, which is the painting order. The result may still hold
    // hidden cells and cells merely near the area, so callers test each one.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

int CellGrid::cellAt(const QPoint& point) const
{
    cellsMeeting(QRect(point, QSize(1, 1)), found_);
    // Walked backwards because later cells are painted over earlier ones.
    for (auto i = found_.rbegin(); i != found_.rend(); ++i) {
        const Cell& cell = cells_[std::size_t(*i)];
        if (cell.visible && cell.rect.contains(point))
            return *i;
    }
    return -1;
}

void CellGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    const QRegion& region = event->region();
    // Frames go on top of the pictures, so that a neighbour's overlap cannot hide them.
    std::vector<QRect> frames;
    cellsMeeting(exposed, found_);
    for (const int i : found_) {
        const Cell& cell = cells_[std::size_t(i)];
        // The exposed rectangle is only the bounding box of the region, so cells in its gaps are
        // skipped here.
        if (!cell.visible || !region.intersects(cell.rect))
            continue;
        // The frame takes one pixel on each side: a framed 34 × 34 cell shows its picture at 32 ×
        // 32.
        const QRect inside = cell.framed ? cell.rect.adjusted(1, 1, -1, -1) : cell.rect;
        if (!cell.picture.isNull())
            painter.drawImage(inside, cell.picture);
        if (cell.framed)
            frames.push_back(cell.rect);
    }
    // A frame is the one-pixel ring of its cell, filled as four strips: filling keeps
    // to the exposed region's rectangles, where stroking a line tests each pixel.
    for (const QRect& frame : frames) {
        painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), Qt::black);
        painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), Qt::black);
        // The side strips leave out the top and bottom rows, which are already filled.
        painter.fillRect(QRect(frame.left(), frame.top() + 1, 1, frame.height() - 2), Qt::black);
        painter.fillRect(QRect(frame.right(), frame.top() + 1, 1, frame.height() - 2), Qt::black);
    }

    if (outline_.visible && outline_.rect.intersects(exposed.adjusted(-outline_.width, -outline_.width, outline_.width, outline_.width))) {
        if (outline_.invert)
            painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        const int inset = outline_.width / 2;
        painter.setPen(QPen(outline_.color, outline_.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // drawRect puts its right and bottom lines one pixel past the rectangle, hence the extra
        // -1. With width 3 and pixels 0 to 9, the lines are centred on 1 and 8 and cover 0 to 2
        // and 7 to 9, all inside.
        painter.drawRect(outline_.rect.adjusted(inset, inset, -inset - 1, -inset - 1));
        // Back to normal drawing, or the preview below would be inverted too.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (previewTool_ && previewRect_.intersects(exposed))
        previewTool_->paintPreview(painter);
}

namespace {

// A preview is an outline within this many pixels inside its rectangle's edges: when it
// moves, only that band is drawn again, not the cells inside it.
constexpr int previewBand = 4;

QRegion edgeBand(const QRect& rect)
{
    // A 32 × 32 rectangle leaves 24 × 24 untouched; at 8 × 8 or less nothing is left inside and
    // the whole is redrawn. An empty rectangle gives an empty region, so nothing is repainted.
    const QRect inside = rect.adjusted(previewBand, previewBand, -previewBand, -previewBand);
    return inside.isEmpty() ? QRegion(rect) : QRegion(rect).subtracted(inside);
}

} // namespace

void CellGrid::setPreviewTool(const ViewTool* tool)
{
    // Another tool draws another preview, wherever it lies.
    update(edgeBand(previewRect_));
    previewRect_ = QRect();
    // Only the pointer is kept and painting uses it, so the tool must stay alive until another, or
    // null, is set.
    previewTool_ = tool;
    updatePreview();
}

void CellGrid::updatePreview()
{
    const QRect moved = previewTool_ ? previewTool_->previewRect() : QRect();
    if (moved == previewRect_)
        return;
    update(edgeBand(previewRect_));
    previewRect_ = moved;
    update(edgeBand(previewRect_));
}

void CellGrid::mousePressEvent(QMouseEvent* event)
{
    pointerModifiers_ = event->modifiers();
    // One press at a time: a second button pressed meanwhile is ignored until the first is
    // released.
    if (pressedCell_ >= 0)
        return;
    const int index = cellAt(event->position().toPoint());
    if (index < 0)
        return;
    pressedCell_ = index;
    pressedButton_ = event->button();
    // Starting the drag at the pressed cell keeps dragTo from telling that cell at once.
    draggedCell_ = index;
    draggedPoint_ = event->position().toPoint();
    emit cellPressed(index, event->button());
}

void CellGrid::mouseReleaseEvent(QMouseEvent* event)
{
    pointerModifiers_ = event->modifiers();
    if (pressedCell_ < 0 || event->button() != pressedButton_)
        return;
    const int index = pressedCell_;
    // Cleared before the signals, so that slots already find no press held.
    pressedCell_ = -1;
    pressedButton_ = Qt::NoButton;
    emit cellReleased(index, event->button());
    // A press on cell 3 released over cell 5 raises cellReleased for 3 and no click.
    if (cellAt(event->position().toPoint()) == index)
        emit cellClicked(index, event->button());
}

// The second press of a double-click raises no press of its own, but its release
// still belongs to the cell.
void CellGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    pointerModifiers_ = event->modifiers();
    const int index = cellAt(event->position().toPoint());
    if (index < 0 || pressedCell_ >= 0)
        return;
    // Takes up the press without cellPressed, so a full double-click gives one cellPressed, but
    // two cellReleased and, if the pointer stays, two cellClicked.
    pressedCell_ = index;
    pressedButton_ = event->button();
    draggedCell_ = index;
    draggedPoint_ = event->position().toPoint();
}

void CellGrid::mouseMoveEvent(QMouseEvent* event)
{
    pointerModifiers_ = event->modifiers();
    // The button is checked in the event too, so a move that no longer reports it held does not
    // drag.
    if (pressedCell_ >= 0 && (event->buttons() & pressedButton_))
        dragTo(event->position().toPoint());
    const int index = pressedCell_ >= 0 ? pressedCell_ : cellAt(event->position().toPoint());
    if (index >= 0)
        emit cellMoved(index);
}

// A fast pointer jumps over cells between two moves: the segment between them is
// walked a pixel at a time, so every cell it crosses is told.
void CellGrid::dragTo(const QPoint& to)
{
    const QPoint from = draggedPoint_;
    draggedPoint_ = to;
    // The longer axis sets the steps, so no step moves more than a pixel on either axis: (0,0) to
    // (4,2) visits (1,0), (2,1), (3,1), (4,2). Without movement there are no steps, hence no
    // division by zero.
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    for (int step = 1; step <= steps; ++step) {
        const QPoint at(from.x() + (to.x() - from.x()) * step / steps, from.y() + (to.y() - from.y()) * step / steps);
        const int index = cellAt(at);
        // Gaps between cells leave draggedCell_ as it is, so leaving a cell into a gap and
        // returning does not tell it twice.
        if (index < 0 || index == draggedCell_)
            continue;
        draggedCell_ = index;
        emit cellDragged(index, pressedButton_);
    }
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
        // The tooltip event ends here; other events go on to QWidget, which calls the mouse and
        // paint handlers.
        return true;
    }
    return QWidget::event(event);
}
