/*
 * Shows the document's map as a grid of picture cells on a canvas that the scroll bars move.
 * BuildView lays the cells out and loads more when needed, and the drawing methods then give each
 * one its block from the palette. The document's signals lead to showCells for changed cells and
 * showResized for a new size; a full redraw through RedrawMap also moves the palette's current
 * tile. Loaded cells are never removed, so those beyond a smaller map have to be hidden.
 */
#include "mapview.h"

#include "builtinpictures.h"
#include "bulkchange.h"
#include "cellgrid.h"
#include "frmtextures.h"
#include "mapdocument.h"
#include "tilecode.h"
#include "twips.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int canvasWidthTwips = 71250;
constexpr int canvasHeightTwips = 79650;
// The scroll bars' fixed sizes across their length.
constexpr int vScrollWidthTwips = 285;
constexpr int hScrollHeightTwips = 255;
// The scroll range is fixed whatever the map's size: one step is one cell.
constexpr int scrollSteps = 200;
// A click beside the slider moves the map by 5 cells.
constexpr int scrollLargeChange = 5;

} // namespace

MapView::MapView(MapDocument& document, frmTextures& palette, QWidget* parent)
    : QWidget(parent)
    , document_(document)
    , palette_(palette)
    , inner_(new QWidget(this))
    , imgTile_(new CellGrid(inner_))
    , hScroll1_(new QScrollBar(Qt::Horizontal, this))
    , vScroll1_(new QScrollBar(Qt::Vertical, this))
{
    setObjectName("Outer");
    inner_->setObjectName("Inner");
    inner_->setGeometry(twipsRect(0, 0, canvasWidthTwips, canvasHeightTwips));
    inner_->setAutoFillBackground(true);
    QPalette black = inner_->palette();
    black.setColor(QPalette::Window, Qt::black);
    inner_->setPalette(black);

    imgTile_->setObjectName("imgTile");
    imgTile_->setGeometry(inner_->rect());
    imgTile_->setFocusPolicy(Qt::ClickFocus);
    // Cell 0 exists from the start, even with no map to show: the layout takes its origin from it,
    // and cells loaded later copy its picture and frame.
    imgTile_->setCellCount(1);
    imgTile_->setPicture(0, builtInTilePicture());
    imgTile_->setFramed(0, true);
    imgTile_->setCellRect(0, QRect(0, 0, 31, 31));
    CellGrid::Outline shape1;
    shape1.color = Qt::red;
    shape1.width = 2;
    shape1.invert = true;
    imgTile_->setOutline(shape1);

    hScroll1_->setObjectName("HScroll1");
    vScroll1_->setObjectName("VScroll1");
    for (QScrollBar* bar : {hScroll1_, vScroll1_}) {
        bar->setRange(0, scrollSteps);
        bar->setSingleStep(1);
        bar->setPageStep(scrollLargeChange);
        connect(bar, &QScrollBar::valueChanged, this, &MapView::scrollCanvas);
    }
    connect(&document_, &MapDocument::cellsChanged, this, &MapView::showCells);
    connect(&document_, &MapDocument::sizeChanged, this, &MapView::showResized);
}

// The canvas lies under the scroll bars, which run along the right and bottom edges. A
// view smaller than its bars gets empty bars.
void MapView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int barWidth = pixels(vScrollWidthTwips);
    const int barHeight = pixels(hScrollHeightTwips);
    // The limits keep positions and sizes from going negative. With a bar 19 pixels wide in a view
    // 10 wide, the vertical bar starts at 0 and is 10 wide, and the horizontal one gets width 0.
    vScroll1_->setGeometry(std::max(width() - barWidth, 0), 0, std::min(barWidth, width()), height());
    hScroll1_->setGeometry(0, std::max(height() - barHeight, 0), std::max(width() - barWidth, 0), std::min(barHeight, height()));
}

int MapView::mapCols() const
{
    return document_.map()->Cols();
}

int MapView::mapCellCount() const
{
    const int cols = document_.map()->Cols();
    const int rows = document_.map()->Rows();
    // Both sizes are tested, since two negative ones would multiply to a positive count.
    return cols > 0 && rows > 0 ? cols * rows : 0;
}

int MapView::cellSide() const
{
    return int(std::lround(16 * zoomFactor_));
}

void MapView::scrollCanvas()
{
    const double side = 16 * zoomFactor_;
    // The canvas moves against the scroll direction: at zoom 2 a value of 3 puts it at -96 pixels.
    inner_->move(-int(std::lround(hScroll1_->value() * side)), -int(std::lround(vScroll1_->value() * side)));
}

void MapView::hideAllCells()
{
    BulkChange bulk(imgTile_);
    for (int i = 0; i < imgTile_->cellCount(); ++i)
        imgTile_->setCellVisible(i, false);
}

// Shows the map's cells but hides none, so a caller changing to a smaller map must call
// hideAllCells first.
void MapView::BuildView()
{
    BulkChange bulk(imgTile_);
    const int side = cellSide();
    const QPoint origin = imgTile_->cell(0).rect.topLeft();
    imgTile_->setCellRect(0, QRect(origin, QSize(side, side)));
    imgTile_->setCellVisible(0, true);
    const int cols = mapCols();
    const int count = mapCellCount();
    const int loaded = imgTile_->cellCount();
    if (count > loaded) {
        // New cells copy cell 0, as controls loaded into an array copy its first element.
        const CellGrid::Cell& first = imgTile_->cell(0);
        // Both values are copied before the count grows, because setCellCount could move the cell
        // that first refers to.
        const QImage picture = first.picture;
        const bool framed = first.framed;
        imgTile_->setCellCount(count);
        for (int i = loaded; i < count; ++i) {
            imgTile_->setPicture(i, picture);
            imgTile_->setFramed(i, framed);
        }
    }
    for (int i = 1; i < count; ++i) {
        // Cells run row by row. With 10 columns and a side of 32, cell 23 is in column 3, row 2,
        // so it lies 96 pixels right of and 64 below the origin. A map with no columns has a count
        // of 0, so the division is not reached.
        imgTile_->setCellRect(i, QRect(origin + QPoint(i % cols * side, i / cols * side), QSize(side, side)));
        imgTile_->setToolTip(i, QString::number(i));
        imgTile_->setCellVisible(i, true);
    }
}

void MapView::ResizeView()
{
    BulkChange bulk(imgTile_);
    const int side = cellSide();
    const QPoint origin = imgTile_->cell(0).rect.topLeft();
    imgTile_->setCellRect(0, QRect(origin, QSize(side, side)));
    const int cols = mapCols();
    // Loads no cells: if the map has more than are loaded, the rest wait for BuildView.
    const int count = std::min(mapCellCount(), imgTile_->cellCount());
    for (int i = 1; i < count; ++i) {
        imgTile_->setCellRect(i, QRect(origin + QPoint(i % cols * side, i / cols * side), QSize(side, side)));
        imgTile_->setCellVisible(i, true);
    }
}

void MapView::RedrawMap()
{
    if (!drawReady_)
        return;
    BulkChange bulk(imgTile_);
    const MAP& map = *document_.map();
    const int count = std::max(map.Rows() * map.Cols(), 0);
    for (int index = 0; index < count; ++index) {
        const auto tile = map.Item(std::int16_t(index));
        // A cell without a tile is drawn as if its code were empty.
        const PaletteBlock block = blockOfCode(tile ? tile->Image() : std::string());
        // takeBlock must come first, as previewPicture is then read for the block just taken.
        palette_.takeBlock(block.col, block.row);
        imgTile_->setPicture(index, palette_.previewPicture());
    }
    // Written once after the loop rather than for each cell, and not at all for an empty map.
    if (count > 0)
        palette_.writeScratchPicture();
}

void MapView::showWholeMap()
{
    // The order matters: hiding must come before BuildView, which shows the cells the map uses,
    // and RedrawMap needs those cells loaded.
    hideAllCells();
    BuildView();
    RedrawMap();
}

void MapView::showCells(const CellSet& cells)
{
    // Each cell repaints its own place; past some thousand cells one repaint of the view
    // costs less than keeping track of them all.
    std::optional<BulkChange> bulk;
    // The optional lets the bulk change outlive this if and last until the function returns.
    // Exactly 1024 cells are still repainted one by one.
    if (cells.size() > 1024)
        bulk.emplace(imgTile_);
    for (int n = 0; n < cells.size(); ++n)
        imgTile_->setPicture(cells.at(n), blockOfCell(cells.at(n)));
}

const QImage& MapView::blockOfCell(int index) const
{
    // Looks the block up without takeBlock, which RedrawMap calls for each cell.
    const auto tile = document_.map()->Item(std::int16_t(index));
    return palette_.blocks().ofCode(tile ? std::string_view(tile->Image()) : std::string_view());
}

// A map of another size shows every cell anew, each with its code's block.
void MapView::showResized()
{
    BulkChange bulk(imgTile_);
    hideAllCells();
    BuildView();
    const int count = mapCellCount();
    // Sets the pictures directly instead of calling RedrawMap, so this works whatever drawReady_
    // says and writes no scratch picture.
    for (int index = 0; index < count; ++index)
        imgTile_->setPicture(index, blockOfCell(index));
}

void MapView::setGrid(bool framed)
{
    BulkChange bulk(imgTile_);
    // Covers hidden cells as well: BuildView frames only newly loaded ones, so a cell shown again
    // later must already have the right frame.
    for (int i = 0; i < imgTile_->cellCount(); ++i)
        imgTile_->setFramed(i, framed);
}
