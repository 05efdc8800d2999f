#pragma once

#include <cstdint>

// The column and row of a map cell.
struct CellPos {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// The cell of index `index` in a map `cols` wide (rows rounded towards minus infinity).
inline CellPos CellOfIndex(std::int16_t index, std::int16_t cols)
{
    int row = index / cols;
    if ((index % cols != 0) && ((index < 0) != (cols < 0)))
        --row;
    return {std::int16_t(index - cols * row), std::int16_t(row)};
}

inline std::int16_t MinInt(std::int16_t a, std::int16_t b)
{
    return a < b ? a : b;
}

inline std::int16_t MaxInt(std::int16_t a, std::int16_t b)
{
    return a > b ? a : b;
}
