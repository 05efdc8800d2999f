/*
 * Steps a brush size through odd values within its limits, and finds the cells a brush covers,
 * clipped to the map.
 */
#include "brushsquare.h"

#include <algorithm>

namespace core {

int largerBrush(int size)
{
    if (size < smallestBrush)
        return smallestBrush;
    // An even size moves to the next odd one: 4 and 3 both become 5.
    return std::min(largestBrush, size % 2 != 0 ? size + 2 : size + 1);
}

int smallerBrush(int size)
{
    if (size > largestBrush)
        return largestBrush;
    return std::max(smallestBrush, size % 2 != 0 ? size - 2 : size - 1);
}

CellSquare brushSquare(std::int32_t x, std::int32_t y, int size, std::int32_t width, std::int32_t height)
{
    // The square reaches half cells each way from the centre. Size 3 at x = 0 spans -1 to 1 and is
    // clipped to columns 0 and 1. The 64-bit sums cannot overflow near the ends of the 32-bit
    // range.
    const std::int64_t half = std::max(size, 1) / 2;
    const std::int64_t left = std::max<std::int64_t>(std::int64_t(x) - half, 0);
    const std::int64_t top = std::max<std::int64_t>(std::int64_t(y) - half, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + half + 1, width);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(y) + half + 1, height);
    // A brush wholly off the map, or an empty map, gives the default square.
    if (right <= left || bottom <= top)
        return {};
    return {std::int32_t(left), std::int32_t(top), std::int32_t(right - left), std::int32_t(bottom - top)};
}

} // namespace core
