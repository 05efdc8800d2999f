/*
 * Draws the part of the terrain under the scroll origin into a grid of cells, and keeps it in step
 * with the scroll bars and the document. Keys and centreOn never touch the origin: they set bar
 * values, the bars limit them to their range, and the valueChanged handlers store the origin,
 * redraw and emit moved. The document's signals redraw one cell, the changed cells or the whole
 * view. All drawing ends in redrawCell, which drops cells outside the view. The wanted scroll
 * maxima are stored apart from the bars' real range, which applyScrollRange derives from them.
 */
#include "tileview.h"

#include "cellgrid.h"
#include "editorsettings.h"
#include "terraindocument.h"
#include "texturepictures.h"
#include "twips.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// View cells lie on a 480-twip pitch from (120, 240) in the frame, 495 × 480 twips each,
// so every cell overlaps its right neighbour by one pixel.
constexpr int cellPitch = 480;
constexpr int cellLeft = 120;
constexpr int cellTop = 240;
constexpr int cellWidth = 495;
constexpr int cellHeight = 480;

QScrollBar* scrollBar(Qt::Orientation orientation, QWidget& frame, const QRect& twips, const char* name)
{
    auto* bar = new QScrollBar(orientation, &frame);
    bar->setObjectName(name);
    bar->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    bar->setSingleStep(1);
    bar->setPageStep(1);
    // Dragging the box redraws once, when it is let go.
    bar->setTracking(false);
    return bar;
}

} // namespace

// The constructor draws no cell; the pictures appear with the first redraw, scroll or document
// signal.
TileView::TileView(QWidget& frame, const TerrainDocument& document, const EditorSettings& settings, TexturePictures& pictures)
    : QObject(&frame)
    , document_(document)
    , settings_(settings)
    , pictures_(pictures)
    , cells_(new CellGrid(&frame))
    , horizontal_(scrollBar(Qt::Horizontal, frame, settings.horizontalScrollTwips, "HScroll1"))
    , vertical_(scrollBar(Qt::Vertical, frame, settings.verticalScrollTwips, "VScroll1"))
{
    const int columns = settings.viewColumns;
    const int rows = settings.viewRows;
    cells_->setObjectName("Image1");
    // The last column and row count at full cell size, the others at the pitch: 10 columns give
    // 480 × 9 + 495 = 4815 twips.
    cells_->setGeometry(twipsRect(cellLeft, cellTop, cellPitch * (columns - 1) + cellWidth, cellPitch * (rows - 1) + cellHeight));
    cells_->setCellCount(settings.viewCells());
    cells_->setCoversWidget(true);
    // Cells are numbered row by row: with 10 columns, cell 23 is in column 3 of row 2, at (1440,
    // 960) twips.
    for (int i = 0; i < settings.viewCells(); ++i)
        cells_->setCellRect(i, twipsRect(cellPitch * (i % columns), cellPitch * (i / columns), cellWidth, cellHeight));
    // A click gives the view the keys that move it.
    cells_->setFocusPolicy(Qt::StrongFocus);
    applyScrollRange();

    connect(horizontal_, &QScrollBar::valueChanged, this, [this](int value) {
        origin_.leftColumn = value;
        redraw();
        emit moved();
    });
    connect(vertical_, &QScrollBar::valueChanged, this, [this](int value) {
        origin_.topRow = value;
        redraw();
        emit moved();
    });
    connect(&document, &TerrainDocument::edited, this, &TileView::redrawEdited);
    connect(&document, &TerrainDocument::cellPainted, this, [this](int x, int y) { redrawCell(x, y); });
    // The range is set first, as a shorter one can move the origin. The redraw is still needed,
    // because bars that keep their value emit nothing.
    connect(&document, &TerrainDocument::replaced, this, [this] {
        reachTerrainSize();
        redraw();
    });
}

void TileView::redraw()
{
    for (int r = 0; r < settings_.viewRows; ++r)
        for (int c = 0; c < settings_.viewColumns; ++c)
            redrawCell(std::int64_t(origin_.leftColumn) + c, std::int64_t(origin_.topRow) + r);
}

void TileView::redrawCell(std::int64_t x, std::int64_t y)
{
    const std::int64_t c = x - origin_.leftColumn;
    const std::int64_t r = y - origin_.topRow;
    // Callers may pass any terrain cell; one outside the view is ignored here.
    if (c < 0 || r < 0 || c >= settings_.viewColumns || r >= settings_.viewRows)
        return;
    const core::TerrainMap& terrain = document_.terrain();
    // Stays null for a cell inside the terrain that has no texture, so that the grid drops the
    // picture it showed before.
    QImage picture;
    if (!terrain.inRectangle(x, y))
        picture = pictures_.black();
    else if (const auto texture = terrain.cells.at(x, y))
        picture = pictures_.texture(*texture);
    cells_->setPicture(int(settings_.viewColumns * r + c), picture);
}

// A new size changes which cells lie in the rectangle: all are drawn again.
void TileView::redrawEdited(const core::TerrainEdit& edit)
{
    if (edit.changesSize()) {
        reachTerrainSize();
        redraw();
        return;
    }
    const core::TerrainEdit::Rectangle& changed = edit.rectangle();
    const QRect shown(origin_.leftColumn, origin_.topRow, settings_.viewColumns, settings_.viewRows);
    // When the edit covers the whole view, drawing the view is cheaper than walking the edit: for
    // a 500 × 500 change under a 20 × 15 view, 300 cells instead of 250,000.
    if (QRect(changed.left, changed.top, changed.width, changed.height).contains(shown)) {
        redraw();
        return;
    }
    edit.forEachCell([this](int x, int y) { redrawCell(x, y); });
}

// With 10 columns and the origin at column 100, view cell 23 gives 100 + 23 % 10 = 103. The index
// is not checked here.
std::int64_t TileView::terrainColumnOf(int index) const
{
    return std::int64_t(origin_.leftColumn) + index % settings_.viewColumns;
}

std::int64_t TileView::terrainRowOf(int index) const
{
    return std::int64_t(origin_.topRow) + index / settings_.viewColumns;
}

// Cells left of or above the origin get negative positions: column 98 with the origin at 100
// starts at -960 twips.
QRect TileView::rectOfTerrainCell(std::int64_t x, std::int64_t y) const
{
    return twipsRect(int(cellPitch * (x - origin_.leftColumn)), int(cellPitch * (y - origin_.topRow)), cellWidth, cellHeight);
}

// The grid itself lies at (120, 240) in the frame, so that offset is taken off: frame point (600,
// 720) becomes (480, 480), the corner of view cell (1, 1).
QRect TileView::pixelsOfFrameTwips(const QRect& twips)
{
    return twipsRect(twips.x() - cellLeft, twips.y() - cellTop, twips.width(), twips.height());
}

// With 10 columns, x = 50 asks for left column 45, which puts the cell sixth, just right of the
// middle. Each bar that changes redraws and emits moved by itself.
void TileView::centreOn(int x, int y)
{
    horizontal_->setValue(x - settings_.viewColumns / 2);
    vertical_->setValue(y - settings_.viewRows / 2);
}

// A handled key returns true even when the bar is already at its end and nothing moves.
bool TileView::moveByKey(const QKeyEvent& key)
{
    const bool wholeView = key.modifiers() & Qt::ShiftModifier;
    const int across = wholeView ? settings_.viewColumns : 1;
    const int down = wholeView ? settings_.viewRows : 1;
    const bool corner = key.modifiers() & Qt::ControlModifier;
    switch (key.key()) {
    case Qt::Key_Left:
        horizontal_->setValue(horizontal_->value() - across);
        return true;
    case Qt::Key_Right:
        horizontal_->setValue(horizontal_->value() + across);
        return true;
    case Qt::Key_Up:
        vertical_->setValue(vertical_->value() - down);
        return true;
    case Qt::Key_Down:
        vertical_->setValue(vertical_->value() + down);
        return true;
    case Qt::Key_Home:
        horizontal_->setValue(horizontal_->minimum());
        if (corner)
            vertical_->setValue(vertical_->minimum());
        return true;
    case Qt::Key_End:
        horizontal_->setValue(horizontal_->maximum());
        if (corner)
            vertical_->setValue(vertical_->maximum());
        return true;
    default:
        return false;
    }
}

// Each maximum is judged alone: 40000 leaves the old one in force while the other is still taken.
// Negative values are stored too, and applyScrollRange raises them to 0 for the bar.
void TileView::setScrollMaxima(std::int64_t horizontal, std::int64_t vertical)
{
    const auto fits = [](std::int64_t value) { return value >= INT16_MIN && value <= INT16_MAX; };
    if (fits(horizontal))
        horizontalMaximum_ = std::int16_t(horizontal);
    if (fits(vertical))
        verticalMaximum_ = std::int16_t(vertical);
    applyScrollRange();
}

// A new size, done, undone or redone, and a terrain read or recovered, set the bars to
// reach the terrain's last column and row.
void TileView::reachTerrainSize()
{
    // A width of 50 gives a maximum of 49, so the last column can be scrolled to the left edge,
    // with black cells beyond it.
    setScrollMaxima(std::int64_t(document_.terrain().width) - 1, std::int64_t(document_.terrain().height) - 1);
}

// The view never reaches beyond the grid: the bars stop where its last column or row
// comes into view.
void TileView::applyScrollRange()
{
    // std::clamp needs its upper bound to be at least 0, so the view must not have more columns or
    // rows than the grid's side.
    const int lastLeft = core::TerrainGrid::side - settings_.viewColumns;
    const int lastTop = core::TerrainGrid::side - settings_.viewRows;
    horizontal_->setRange(0, std::clamp<int>(horizontalMaximum_, 0, lastLeft));
    vertical_->setRange(0, std::clamp<int>(verticalMaximum_, 0, lastTop));
}
