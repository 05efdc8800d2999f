/*
 * Checks the arithmetic of a square brush: stepping through its sizes, and placing it around a
 * cell of a terrain. Each result is compared with values worked out by hand.
 */
#include "brushsquare.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using core::CellSquare;

TEST(BrushSize, StepsThroughTheOddSizesAndStopsAtEachEnd)
{
    std::vector<int> up{core::smallestBrush};
    // A step that returns its own argument marks the end, so each end size must map to itself or
    // the loop would not finish.
    while (up.back() != core::largerBrush(up.back()))
        up.push_back(core::largerBrush(up.back()));
    EXPECT_EQ(up, (std::vector<int>{1, 3, 5, 7, 9}));
    std::vector<int> down{core::largestBrush};
    while (down.back() != core::smallerBrush(down.back()))
        down.push_back(core::smallerBrush(down.back()));
    EXPECT_EQ(down, (std::vector<int>{9, 7, 5, 3, 1}));
    // A size from elsewhere (an even one, or out of range) comes back to the steps.
    EXPECT_EQ(core::largerBrush(4), 5);
    EXPECT_EQ(core::smallerBrush(4), 3);
    EXPECT_EQ(core::largerBrush(0), 1);
    EXPECT_EQ(core::smallerBrush(12), 9);
}

TEST(BrushSquare, IsCentredOnThePointerAndClippedToTheTerrain)
{
    // In the bottom-right case a 5 × 5 brush at 9, 5 would span columns 7 to 11 and rows 3 to 7. A
    // 10 × 6 terrain ends at column 9 and row 5, which leaves 3 × 3 cells from 7, 3.
    const struct {
        const char* what;
        std::int32_t x, y;
        int size;
        std::int32_t width, height;
        CellSquare square;
    } cases[] = {
        {"one cell", 4, 2, 1, 10, 6, {4, 2, 1, 1}},
        {"3 × 3 inside", 4, 2, 3, 10, 6, {3, 1, 3, 3}},
        {"9 × 9 inside", 5, 5, 9, 20, 20, {1, 1, 9, 9}},
        {"at the top-left corner", 0, 0, 5, 10, 6, {0, 0, 3, 3}},
        {"at the bottom-right corner", 9, 5, 5, 10, 6, {7, 3, 3, 3}},
        {"larger than the terrain", 1, 0, 9, 3, 2, {0, 0, 3, 2}},
        {"on the last cell of the grid", 1000, 1000, 3, 1001, 1001, {999, 999, 2, 2}},
        {"half off the left side", -1, 3, 3, 10, 6, {0, 2, 1, 3}},
        {"wholly off the terrain", 12, 3, 3, 10, 6, {}},
        {"on a terrain of no cells", 0, 0, 3, 0, 0, {}},
    };
    for (const auto& c : cases) {
        const CellSquare square = core::brushSquare(c.x, c.y, c.size, c.width, c.height);
        EXPECT_EQ(square, c.square) << c.what << ": got " << square.left << ", " << square.top << ", " << square.width << " × " << square.height;
    }
}

} // namespace
