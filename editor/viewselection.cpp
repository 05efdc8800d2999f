/*
 * Builds a rectangle of view cells from two corner clicks and draws it over the grid. takeCorner()
 * must have returned true before outline() is called, which places the shape, resets the click
 * count and emits moved(). Columns and rows stay relative to the view; selectedCells() adds the
 * scroll origin when asked.
 */
#include "viewselection.h"

#include "cellgrid.h"
#include "editorsettings.h"
#include "platform.h"
#include "tileview.h"

#include <utility>

namespace {

// The geometry of the view cells and of the outline, in twips of the terrain frame.
constexpr int cellPitch = 480;
constexpr int firstCellLeft = 120;
constexpr int firstCellTop = 240;

} // namespace

ViewSelection::ViewSelection(platform::Platform& platform, const EditorSettings& settings, const TileView& view, CellGrid& cells, QObject* parent)
    : QObject(parent)
    , platform_(platform)
    , settings_(settings)
    , view_(view)
    , cells_(cells)
{
    // Out of sight below the frame until the first selection places it.
    place(QRect(960, 100000, 495, 495));
}

std::optional<QRect> ViewSelection::selectedCells() const
{
    if (!outlined_)
        return std::nullopt;
    const core::Viewport& origin = view_.origin();
    // Both corners are included: with leftColumn 10, columns 2 to 4 give terrain columns 12 to 14,
    // a width of 3.
    return QRect(QPoint(origin.leftColumn + selection_.column1, origin.topRow + selection_.row1),
        QPoint(origin.leftColumn + selection_.column2, origin.topRow + selection_.row2));
}

bool ViewSelection::takeCorner(int index)
{
    ++selection_.cornerClicks;
    // Cells are numbered row by row: with 20 columns, index 45 is row 2, column 5.
    const int r = index / settings_.viewColumns;
    const int c = index - settings_.viewColumns * r;
    if (selection_.cornerClicks == 1) {
        selection_.column1 = c;
        selection_.row1 = r;
        selection_.anchorIndex = index;
        return false;
    }
    selection_.column2 = c;
    selection_.row2 = r;
    platform_.beep();
    // Rows and columns are ordered separately, so any two opposite corners will do.
    if (selection_.row1 > selection_.row2)
        std::swap(selection_.row1, selection_.row2);
    if (selection_.column1 > selection_.column2)
        std::swap(selection_.column1, selection_.column2);
    return true;
}

void ViewSelection::outline()
{
    // Ordering may have moved the top-left away from the first click, so the anchor is computed
    // again.
    selection_.anchorIndex = settings_.viewColumns * selection_.row1 + selection_.column1;
    place(QRect(firstCellLeft + cellPitch * selection_.column1, firstCellTop + cellPitch * selection_.row1,
        cellPitch * (selection_.column2 - selection_.column1 + 1), cellPitch * (selection_.row2 - selection_.row1 + 1)));
    selection_.cornerClicks = 0;
    outlined_ = true;
    emit moved();
}

void ViewSelection::place(const QRect& twips)
{
    shape_ = twips;
    CellGrid::Outline outline;
    outline.rect = TileView::pixelsOfFrameTwips(twips);
    outline.visible = true;
    cells_.setOutline(outline);
}
