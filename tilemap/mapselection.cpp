/*
 * Turns right clicks on map cells into a rectangle and shows it through the cell grid's outline.
 * setCorner alternates between starting and committing, with cadre_ telling which comes next;
 * stretchTo redraws the outline in between. Hiding the outline changes neither cadre_ nor the
 * stored corners.
 */
#include "mapselection.h"

#include "cellgrid.h"
#include "divers.h"
#include "mapview.h"

MapSelection::MapSelection(MapView& view)
    : view_(view)
{
}

void MapSelection::placeOutline(int topLeft, int bottomRight, bool visible)
{
    CellGrid& grid = *view_.imgTile();
    // Starts from the current outline so that its colour, width and inversion stay as the view set
    // them.
    CellGrid::Outline shape1 = grid.outline();
    shape1.rect = QRect(grid.cell(topLeft).rect.topLeft(), grid.cell(bottomRight).rect.bottomRight());
    shape1.visible = visible;
    grid.setOutline(shape1);
}

void MapSelection::hideOutline()
{
    CellGrid& grid = *view_.imgTile();
    CellGrid::Outline shape1 = grid.outline();
    shape1.visible = false;
    grid.setOutline(shape1);
}

void MapSelection::setCorner(int index)
{
    if (index < 0 || index >= view_.mapCellCount())
        return;
    const auto cols = std::int16_t(view_.mapCols());
    const CellPos cell = CellOfIndex(std::int16_t(index), cols);
    if (!cadre_) {
        placeOutline(index, index, true);
        selStartCol_ = cell.x;
        selStartRow_ = cell.y;
        selStartIndex_ = index;
        cadre_ = true;
        return;
    }
    selEndCol_ = cell.x;
    selEndRow_ = cell.y;
    // The indexes are sorted, whichever corner was clicked first, while the columns and rows keep
    // click order. With 10 columns, clicks on column 7, row 2 and then column 3, row 5 give 10 * 2
    // + 3 = 23 and 10 * 5 + 7 = 57.
    selStartIndex_ = cols * MinInt(selEndRow_, selStartRow_) + MinInt(selEndCol_, selStartCol_);
    selEndIndex_ = cols * MaxInt(selEndRow_, selStartRow_) + MaxInt(selEndCol_, selStartCol_);
    cadre_ = false;
}

void MapSelection::stretchTo(int index)
{
    if (!cadre_)
        return;
    const int count = view_.mapCellCount();
    if (index < 0 || index >= count)
        return;
    const int cols = view_.mapCols();
    const CellPos cell = CellOfIndex(std::int16_t(index), std::int16_t(cols));
    const int topLeft = MinInt(cell.y, selStartRow_) * cols + MinInt(cell.x, selStartCol_);
    const int bottomRight = MaxInt(cell.y, selStartRow_) * cols + MaxInt(cell.x, selStartCol_);
    // A first corner left over from a larger map may name cells this map lacks.
    if (topLeft < 0 || bottomRight >= count)
        return;
    // A left click while drawing hid the outline: the drawing goes on unseen.
    placeOutline(topLeft, bottomRight, view_.imgTile()->outline().visible);
}
