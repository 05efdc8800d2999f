/*
 * Converts between palette blocks, their hexadecimal codes and their tile numbers.
 */
#include "tilecode.h"

#include <cstdio>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

} // namespace

std::string tileCode(int col, int row)
{
    char buffer[24];
    // A column of 16 or more takes two digits: (16, 0) becomes "100", which blockOfCode reads as
    // (1, 0).
    const int length = std::snprintf(buffer, sizeof buffer, "%X%X", unsigned(col), unsigned(row));
    return std::string(buffer, std::size_t(length));
}

PaletteBlock blockOfCode(std::string_view code)
{
    if (code.empty())
        return {};
    return {hexValue(code.front()), hexValue(code.back())};
}

int tileNumberOf(PaletteBlock block, int columns)
{
    // In a palette 16 wide, block (3, 2) is tile 35.
    return block.row * columns + block.col;
}

PaletteBlock blockOfTileNumber(int number, int columns)
{
    // Needs columns above zero.
    return {number % columns, number / columns};
}
