#pragma once

#include <string>
#include <string_view>

// A tile code names a 32 × 32 block of the palette picture: the hexadecimal digit of
// its column, then that of its row. Only blocks 0 to 15 each way have two-digit codes.
inline constexpr int paletteBlockSide = 32;
inline constexpr int paletteBlocksPerSide = 16;

struct PaletteBlock {
    int col = 0;
    int row = 0;
};

// Capital hexadecimal digits without leading zeros: (10, 3) is "A3".
std::string tileCode(int col, int row);

// The block a code is drawn with: its first character is the column, its last the
// row; a character that is no hexadecimal digit, or a missing one, counts as 0.
PaletteBlock blockOfCode(std::string_view code);

// Tile sets number the whole 32 × 32 blocks of their picture in reading order: in a
// palette `columns` blocks wide, block (col, row) is tile row × columns + col.
int tileNumberOf(PaletteBlock block, int columns);
PaletteBlock blockOfTileNumber(int number, int columns);
