/*
 * Places the cells row by row from the top left, then sizes the grid to hold them.
 */
#include "texturesheet.h"

#include "cellgrid.h"
#include "tilesetcut.h"
#include "twips.h"

void layOutTextureCells(CellGrid& cells, int count)
{
    cells.setCellCount(count);
    for (int j = 0; j < count; ++j)
        cells.setCellRect(j, twipsRect(480 * (j % core::tilesetColumns), 480 * (j / core::tilesetColumns), 495, 495));
    // Rounds up, so a partly filled row counts: with 16 columns, 17 cells take 2 rows, 480 + 495 =
    // 975 twips high.
    const int rows = (count + core::tilesetColumns - 1) / core::tilesetColumns;
    cells.resize(pixels(480 * (core::tilesetColumns - 1) + 495), pixels(480 * (rows - 1) + 495));
}
