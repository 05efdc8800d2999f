#pragma once

#include <cstdint>

namespace core {

// A square of cells at (`left`, `top`); empty when its width is 0.
struct CellSquare {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const CellSquare&) const = default;
};

// The brush's sizes, in cells a side. They are odd, 1, 3, 5, 7 and 9, so that the square
// has a middle cell to centre on the pointer's.
constexpr int smallestBrush = 1;
constexpr int largestBrush = 9;

// The next size up (`]`) and down (`[`), staying within the smallest and largest.
int largerBrush(int size);
int smallerBrush(int size);

// The brush square of `size` centred on (x, y), clipped to the width × height terrain;
// empty when none of it is left.
CellSquare brushSquare(std::int32_t x, std::int32_t y, int size, std::int32_t width, std::int32_t height);

} // namespace core
