#pragma once

class CellGrid;

// The texture set is a sheet of 16 textures to a row: texture n sits in column n mod 16
// and row n div 16.
inline constexpr int sheetColumns = 16;

// Lays out `count` cells as the texture sheet: 16 to a row, each 495 twips square on a
// 480-twip pitch, so that neighbours share their edge line. The grid takes their size.
void layOutTextureCells(CellGrid& cells, int count);
