// The map view of the main window: the cells on their black canvas, and the scroll
// bars that slide the canvas.
#include "frmtiletest.h"

#include "builtinpictures.h"
#include "bulkchange.h"
#include "cellgrid.h"
#include "frmtextures.h"
#include "tilecode.h"
#include "twips.h"

#include <QScrollBar>

#include <cmath>

namespace {

// At 15 twips to the pixel, as on a 96 dpi screen, the canvas is 4750 × 5310 pixels.
constexpr int canvasWidthTwips = 71250;
constexpr int canvasHeightTwips = 79650;
// The scroll range is fixed whatever the map's size: one step is one cell.
constexpr int scrollSteps = 200;
constexpr int scrollLargeChange = 5;

} // namespace

// Makes the widgets once: the outer one is the visible window onto the much larger inner canvas,
// which carries the cell grid. BuildView, with a capital, later lays out the cells for a map.
void frmTileTest::buildView()
{
    outer_ = new QWidget(this);
    outer_->setObjectName("Outer");
    setCentralWidget(outer_);

    inner_ = new QWidget(outer_);
    inner_->setObjectName("Inner");
    inner_->setGeometry(twipsRect(0, 0, canvasWidthTwips, canvasHeightTwips));
    inner_->setAutoFillBackground(true);
    QPalette black = inner_->palette();
    black.setColor(QPalette::Window, Qt::black);
    inner_->setPalette(black);

    imgTile_ = new CellGrid(inner_);
    imgTile_->setObjectName("imgTile");
    imgTile_->setGeometry(inner_->rect());
    // Cell 0 exists from the start because BuildView and ResizeView take the origin from it, and
    // BuildView also the picture and frame of new cells.
    imgTile_->setCellCount(1);
    imgTile_->setPicture(0, builtInTilePicture());
    imgTile_->setFramed(0, true);
    imgTile_->setCellRect(0, QRect(0, 0, 31, 31));
    CellGrid::Outline shape1;
    shape1.color = Qt::red;
    shape1.width = 2;
    shape1.invert = true;
    imgTile_->setOutline(shape1);

    hScroll1_ = new QScrollBar(Qt::Horizontal, outer_);
    hScroll1_->setObjectName("HScroll1");
    vScroll1_ = new QScrollBar(Qt::Vertical, outer_);
    vScroll1_->setObjectName("VScroll1");
    for (QScrollBar* bar : {hScroll1_, vScroll1_}) {
        bar->setRange(0, scrollSteps);
        bar->setSingleStep(1);
        bar->setPageStep(scrollLargeChange);
        connect(bar, &QScrollBar::valueChanged, this, &frmTileTest::scrollCanvas);
    }
    // The main window gets to see the outer widget's events before that widget does.
    outer_->installEventFilter(this);
}

int frmTileTest::cellSide() const
{
    // A cell is 16 pixels at zoom 1 and 32 at zoom 2.
    return int(std::lround(16 * zoomFactor));
}

void frmTileTest::scrollCanvas()
{
    // The product is rounded, not the side, so a fraction of a pixel does not add up over many
    // steps. At zoom 2 a bar at 3 moves the canvas by -96.
    const double side = 16 * zoomFactor;
    inner_->move(-int(std::lround(hScroll1_->value() * side)), -int(std::lround(vScroll1_->value() * side)));
}

void frmTileTest::hideAllCells()
{
    // The cells stay loaded and keep their pictures. Call this before BuildView, which shows the
    // cells of the map but hides none, so those of a larger earlier map would remain.
    BulkChange bulk(imgTile_);
    for (int i = 0; i < imgTile_->cellCount(); ++i)
        imgTile_->setCellVisible(i, false);
}

void frmTileTest::BuildView()
{
    BulkChange bulk(imgTile_);
    const int side = cellSide();
    const QPoint origin = imgTile_->cell(0).rect.topLeft();
    imgTile_->setCellRect(0, QRect(origin, QSize(side, side)));
    imgTile_->setCellVisible(0, true);
    const int cols = currentMap()->Cols();
    // An empty map counts as 0 cells, which also keeps the loop below from dividing by zero
    // columns. Cell 0 is shown even then.
    const int count = cols > 0 && currentMap()->Rows() > 0 ? cols * currentMap()->Rows() : 0;
    const int loaded = imgTile_->cellCount();
    if (count > loaded) {
        // New cells copy cell 0, as controls loaded into an array copy its first element.
        const CellGrid::Cell& first = imgTile_->cell(0);
        // Picture and frame are copied out before the grid grows, since growing may move the cell
        // that the reference points to.
        const QImage picture = first.picture;
        const bool framed = first.framed;
        imgTile_->setCellCount(count);
        for (int i = loaded; i < count; ++i) {
            imgTile_->setPicture(i, picture);
            imgTile_->setFramed(i, framed);
        }
    }
    for (int i = 1; i < count; ++i) {
        // Cells run in reading order: with 10 columns and a side of 32, cell 23 is in column 3 of
        // row 2, at origin + (96, 64).
        imgTile_->setCellRect(i, QRect(origin + QPoint(i % cols * side, i / cols * side), QSize(side, side)));
        imgTile_->setToolTip(i, QString::number(i));
        imgTile_->setCellVisible(i, true);
    }
}

void frmTileTest::ResizeView()
{
    // Moves and sizes the cells after a zoom without loading new ones, so the count is capped at
    // the cells the grid has.
    BulkChange bulk(imgTile_);
    const int side = cellSide();
    const QPoint origin = imgTile_->cell(0).rect.topLeft();
    imgTile_->setCellRect(0, QRect(origin, QSize(side, side)));
    const int cols = currentMap()->Cols();
    const int count = cols > 0 && currentMap()->Rows() > 0 ? std::min(cols * currentMap()->Rows(), imgTile_->cellCount()) : 0;
    for (int i = 1; i < count; ++i) {
        imgTile_->setCellRect(i, QRect(origin + QPoint(i % cols * side, i / cols * side), QSize(side, side)));
        imgTile_->setCellVisible(i, true);
    }
}

void frmTileTest::RedrawMap()
{
    if (!drawReady)
        return;
    BulkChange bulk(imgTile_);
    // This count is not capped by the loaded cells, so BuildView has to run first for a new map.
    const int count = std::max(currentMap()->Rows() * currentMap()->Cols(), 0);
    for (int index = 0; index < count; ++index) {
        const auto tile = currentMap()->Item(std::int16_t(index));
        // A place without a tile counts as an empty code, which is drawn with block (0, 0).
        const PaletteBlock block = blockOfCode(tile ? tile->Image() : std::string());
        frmTextures_->takeBlock(block.col, block.row);
        imgTile_->setPicture(index, frmTextures_->previewPicture());
    }
    // The scratch picture is written once after the loop, for the last block taken, and not once
    // per cell.
    if (count > 0)
        frmTextures_->writeScratchPicture();
}
