#include "texturesheet.h"

#include "cellgrid.h"
#include "twips.h"

void layOutTextureCells(CellGrid& cells, int count)
{
    cells.setCellCount(count);
    for (int j = 0; j < count; ++j)
        cells.setCellRect(j, twipsRect(480 * (j % sheetColumns), 480 * (j / sheetColumns), 495, 495));
    const int rows = (count + sheetColumns - 1) / sheetColumns;
    cells.resize(pixels(480 * (sheetColumns - 1) + 495), pixels(480 * (rows - 1) + 495));
}
