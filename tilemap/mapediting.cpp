// Editing the map: painting cells, drawing and filling the rectangle, clearing the
// map and making a new one.
#include "frmtiletest.h"

#include "bulkchange.h"
#include "cellpictures.h"
#include "cellgrid.h"
#include "divers.h"
#include "frmtextures.h"
#include "messages.h"
#include "wholenumber.h"

#include <QMouseEvent>

#include <stdexcept>

int frmTileTest::mapCellCount() const
{
    const int cols = currentMap()->Cols();
    const int rows = currentMap()->Rows();
    return cols > 0 && rows > 0 ? cols * rows : 0;
}

void frmTileTest::paintCells(const CellSet& cells, const QImage& picture, const std::string& code, int stroke)
{
    const MAP& map = *currentMap();
    bool changes = false;
    for (int n = 0; n < cells.size() && !changes; ++n) {
        const int index = cells.at(n);
        changes = imgTile_->cell(index).picture.cacheKey() != picture.cacheKey()
            || map.Item(std::int16_t(index))->Image() != code;
    }
    if (changes)
        document_.edit({MapEdit::paint(map, cells, code), picturesOf(cells), CellPictures(picture, cells.size())}, stroke);
}

CellPictures frmTileTest::picturesOf(const CellSet& cells) const
{
    CellPictures pictures;
    for (int n = 0; n < cells.size(); ++n)
        pictures.add(imgTile_->cell(cells.at(n)).picture);
    return pictures;
}

void frmTileTest::showCells(const CellSet& cells, const CellPictures& pictures, bool resized)
{
    BulkChange bulk(imgTile_);
    if (resized) {
        hideAllCells();
        BuildView();
    }
    for (int n = 0; n < cells.size(); ++n)
        imgTile_->setPicture(cells.at(n), pictures.at(n));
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
        const std::int16_t cols = currentMap()->Cols();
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
    // A left press paints and starts a stroke, but not while a rectangle is being
    // drawn; any press but a right one hides the outline and leaves the rectangle as
    // it is.
    if (!cadre && Button == Qt::LeftButton)
        paintCells(CellSet::list({std::uint16_t(Index)}), frmTextures_->currentTilePicture(),
            frmTextures_->Tag().toStdString(), ++stroke_);
    placeShape1(imgTile_->outline().rect, false);
}

void frmTileTest::imgTile_Dragged(int Index, Qt::MouseButton Button)
{
    if (cadre || Button != Qt::LeftButton || Index < 0 || Index >= mapCellCount())
        return;
    paintCells(CellSet::list({std::uint16_t(Index)}), frmTextures_->currentTilePicture(),
        frmTextures_->Tag().toStdString(), stroke_);
}

void frmTileTest::imgTile_MouseMove(int Index)
{
    if (!cadre)
        return;
    const int count = mapCellCount();
    if (Index < 0 || Index >= count)
        return;
    const int cols = currentMap()->Cols();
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
    const int cols = currentMap()->Cols();
    const CellRect area = fillArea(selStartIndex, selEndIndex, cols, currentMap()->Rows());
    paintCells(CellSet::rectangle(cols, area), frmTextures_->currentTilePicture(), frmTextures_->Tag().toStdString(),
        MapDocument::noStroke);
}

void frmTileTest::mnuClear()
{
    frmTextures_->takeBlock(0, 0);
    const MAP& map = *currentMap();
    paintCells(CellSet::rectangle(map.Cols(), {0, 0, map.Cols(), map.Rows()}), frmTextures_->previewPicture(),
        frmTextures_->Tag().toStdString(), MapDocument::noStroke);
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
    if (!mayDiscardChanges())
        return;
    const auto cols = askMapSize("Enter the number of columns for the new map :", "Columns", "columns");
    if (!cols)
        return;
    const auto rows = askMapSize("Enter the number of lines for the new map :", "Lines", "lines");
    if (!rows)
        return;
    std::optional<MapEdit> blank;
    try {
        blank = MapEdit::blankMap(*currentMap(), *cols, *rows);
    } catch (const std::overflow_error&) {
        warn(tooManyCellsMessage(*cols, *rows));
        return;
    }
    // The new map's cells show the first block, as after Clear.
    frmTextures_->takeBlock(0, 0);
    const CellPictures before = picturesOf(blank->cellsBefore());
    // A new map has no file until it is saved; undoing New gives the old one back.
    document_.edit({std::move(*blank), before, CellPictures(frmTextures_->previewPicture(), *cols * *rows), std::string()});
    frmTextures_->writeScratchPicture();
}

void frmTileTest::mnuUndo()
{
    document_.undo();
}

void frmTileTest::mnuRedo()
{
    document_.redo();
}
