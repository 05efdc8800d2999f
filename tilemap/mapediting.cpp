// Editing the map: painting cells, drawing and filling the rectangle, clearing the
// map and making a new one.
#include "frmtiletest.h"

#include "bulkchange.h"
#include "cellgrid.h"
#include "divers.h"
#include "frmtextures.h"
#include "messages.h"
#include "wholenumber.h"

#include <QMouseEvent>

#include <algorithm>
#include <stdexcept>

namespace {

int floorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

int frmTileTest::mapCellCount() const
{
    const int cols = currentMap->Cols();
    const int rows = currentMap->Rows();
    return cols > 0 && rows > 0 ? cols * rows : 0;
}

void frmTileTest::paintCell(int index, const QImage& picture, const std::string& code)
{
    imgTile_->setPicture(index, picture);
    currentMap->Item(std::int16_t(index))->setImage(code);
}

void frmTileTest::placeShape1(const QRect& rect, bool visible)
{
    CellGrid::Outline shape1 = imgTile_->outline();
    shape1.rect = rect;
    shape1.visible = visible;
    imgTile_->setOutline(shape1);
}

void frmTileTest::imgTile_MouseDown(int Index, Qt::MouseButton Button)
{
    if (Index < 0 || Index >= mapCellCount())
        return;
    if (Button == Qt::RightButton) {
        const std::int16_t cols = currentMap->Cols();
        const CellPos cell = CellOfIndex(std::int16_t(Index), cols);
        if (!cadre) {
            placeShape1(imgTile_->cell(Index).rect, true);
            selStartCol = cell.x;
            selStartRow = cell.y;
            selStartIndex = Index;
            cadre = true;
        } else {
            selEndCol = cell.x;
            selEndRow = cell.y;
            selStartIndex = cols * MinInt(selEndRow, selStartRow) + MinInt(selEndCol, selStartCol);
            selEndIndex = cols * MaxInt(selEndRow, selStartRow) + MaxInt(selEndCol, selStartCol);
            cadre = false;
        }
        return;
    }
    // A left press paints, but not while a rectangle is being drawn; any press but a
    // right one hides the outline and leaves the rectangle as it is.
    if (!cadre && Button == Qt::LeftButton)
        paintCell(Index, frmTextures_->currentTilePicture(), frmTextures_->Tag().toStdString());
    placeShape1(imgTile_->outline().rect, false);
}

void frmTileTest::imgTile_MouseMove(int Index)
{
    if (!cadre)
        return;
    const int count = mapCellCount();
    if (Index < 0 || Index >= count)
        return;
    const int cols = currentMap->Cols();
    const CellPos cell = CellOfIndex(std::int16_t(Index), std::int16_t(cols));
    const int topLeft = MinInt(cell.y, selStartRow) * cols + MinInt(cell.x, selStartCol);
    const int bottomRight = MaxInt(cell.y, selStartRow) * cols + MaxInt(cell.x, selStartCol);
    // A first corner left over from a larger map may name cells this map lacks.
    if (topLeft < 0 || bottomRight >= count)
        return;
    // A left click while drawing hid the outline: the drawing goes on unseen.
    const QRect from = imgTile_->cell(topLeft).rect;
    const QRect to = imgTile_->cell(bottomRight).rect;
    placeShape1(QRect(from.topLeft(), to.bottomRight()), imgTile_->outline().visible);
}

void frmTileTest::cellEvent(QEvent* event)
{
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonDblClick)
        return;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int index = imgTile_->cellAt(mouse->position().toPoint());
    if (event->type() == QEvent::MouseMove) {
        // The cells report the pressed cell while a button is held; the outline
        // follows the cell under the pointer all the same.
        imgTile_MouseMove(index);
    } else if (mouse->buttons() == mouse->button()) {
        // Two quick clicks are two clicks: two right ones on one cell make a
        // one-cell rectangle.
        imgTile_MouseDown(index, mouse->button());
    }
}

void frmTileTest::mnuFill()
{
    const int cols = currentMap->Cols();
    const int count = mapCellCount();
    if (count == 0)
        return;
    const QImage picture = frmTextures_->currentTilePicture();
    const std::string code = frmTextures_->Tag().toStdString();
    BulkChange bulk(imgTile_);
    // Row by row from the top-left to the bottom-right cell. Cells this map lacks, as
    // when the rectangle was committed on a larger map, are left out.
    const int span = floorDiv(selEndIndex, cols) - floorDiv(selStartIndex, cols);
    for (int i = 0; i <= span; ++i) {
        const int first = std::max(i * cols + selStartIndex, 0);
        const int last = std::min(selEndIndex - (span - i) * cols, count - 1);
        for (int index = first; index <= last; ++index)
            paintCell(index, picture, code);
    }
}

void frmTileTest::mnuClear()
{
    const int count = mapCellCount();
    BulkChange bulk(imgTile_);
    frmTextures_->takeBlock(0, 0);
    const QImage picture = frmTextures_->previewPicture();
    const std::string code = frmTextures_->Tag().toStdString();
    for (int index = 0; index < count; ++index)
        paintCell(index, picture, code);
    frmTextures_->writeScratchPicture();
}

std::optional<std::int16_t> frmTileTest::askMapSize(const QString& prompt, const QString& title, const QString& what)
{
    const std::optional<QString> answer = platform_.inputBox(prompt, title);
    if (!answer)
        return std::nullopt;
    const auto size = core::wholeNumber<std::int16_t>(answer->toStdString());
    if (size && *size >= 1)
        return size;
    warn(notAMapSizeMessage(*answer, what));
    return std::nullopt;
}

void frmTileTest::mnuNew()
{
    const auto cols = askMapSize("Enter the number of columns for the new map :", "Columns", "columns");
    if (!cols)
        return;
    const auto rows = askMapSize("Enter the number of lines for the new map :", "Lines", "lines");
    if (!rows)
        return;
    try {
        currentMap->CreateArray(*rows, *cols);
    } catch (const std::overflow_error&) {
        warn(tooManyCellsMessage(*cols, *rows));
        return;
    }
    currentMap->ClearArray();
    hideAllCells();
    BuildView();
    mnuClear();
}
