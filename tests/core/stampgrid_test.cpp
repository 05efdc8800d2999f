/*
 * Checks where the stamps of a drag fall. The grid is anchored at the stroke's first cell, and
 * placeAt gives the corner of the place that holds a cell, or nothing if that place was given
 * before; the order of calls therefore matters.
 */
#include "stampgrid.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Place = std::optional<std::pair<std::int32_t, std::int32_t>>;

TEST(StampGrid, LaysAStrokesStampsOnAGridFromItsFirstCellNeverOverlapping)
{
    const struct {
        const char* what;
        std::vector<std::pair<std::int32_t, std::int32_t>> drag;
        std::vector<Place> places;
    } cases[] = {
        {"right along a row, a place at a time",
            {{10, 20}, {11, 20}, {12, 20}, {13, 20}, {15, 21}, {16, 20}},
            {{{10, 20}}, {}, {}, {{13, 20}}, {}, {{16, 20}}}},
        {"left and up of the first cell", {{10, 20}, {9, 20}, {7, 19}, {8, 18}, {6, 18}, {10, 17}},
            {{{10, 20}}, {{7, 20}}, {{7, 18}}, {}, {{4, 18}}, {{10, 16}}}},
        {"back over places already stamped", {{10, 20}, {14, 20}, {10, 21}, {12, 21}, {14, 21}},
            {{{10, 20}}, {{13, 20}}, {}, {}, {}}},
        {"far from the origin, on both sides", {{10, 20}, {-2000, -3001}, {2000, 3001}},
            {{{10, 20}}, {{-2000, -3002}}, {{1999, 3000}}}},
    };
    for (const auto& c : cases) {
        // Places are 3 wide and 2 high, counted from (10, 20) and rounded down on either side.
        // Cell (9, 20) is one column left of the start and so belongs to the place at 7, not to
        // the one at 10.
        core::StampGrid grid(10, 20, 3, 2);
        for (std::size_t n = 0; n < c.drag.size(); ++n)
            EXPECT_EQ(grid.placeAt(c.drag[n].first, c.drag[n].second), c.places[n]) << c.what << ", cell " << n;
    }
}

TEST(StampGrid, RefusesAStampOfNoCells)
{
    EXPECT_THROW(core::StampGrid(0, 0, 0, 2), std::invalid_argument);
    EXPECT_THROW(core::StampGrid(0, 0, 2, -1), std::invalid_argument);
    // With stamps of one cell each cell is its own place, also left of and above the start, and
    // the second call for it gives nothing.
    core::StampGrid single(3, 3, 1, 1);
    EXPECT_EQ(single.placeAt(2, 2), Place({2, 2}));
    EXPECT_EQ(single.placeAt(2, 2), Place());
}

} // namespace
