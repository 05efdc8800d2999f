#pragma once

class CellGrid;

// Lays out `count` cells as the texture sheet: 16 to a row, each 495 twips square on a
// 480-twip pitch, so that neighbours share their edge line. The grid takes their size.
void layOutTextureCells(CellGrid& cells, int count);
