/*
 * Checks the merge of two terrains that come from one base, and the list of differences between
 * two terrains. The merge goes over the whole grid: a cell changed on one side takes that side's
 * number, and one changed differently on both keeps ours and is listed as a conflict. The size is
 * merged alike, except that two different new sizes leave ours whole. Cells outside width × height
 * take part too, so a side that lacks them needs the base's numbers there first, which
 * takeHiddenCells gives it.
 */
#include "terraindiff.h"
#include "terrainmerge.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using core::TerrainMap;

// A terrain of width × height whose rectangle holds `cells` row by row; the rest of the
// grid holds 0 unless `hidden` sets some of it.
std::unique_ptr<TerrainMap> terrain(int width, int height, std::vector<std::int16_t> cells,
    std::vector<std::pair<core::CellPlace, std::int16_t>> hidden = {})
{
    auto t = std::make_unique<TerrainMap>();
    t->width = width;
    t->height = height;
    // With width 3, i = 4 goes to column 1 of row 1. A width of 0 needs an empty list, or this
    // would divide by zero.
    for (std::size_t i = 0; i < cells.size(); ++i)
        t->cells(int(i % std::size_t(width)), int(i / std::size_t(width))) = cells[i];
    for (const auto& [place, value] : hidden)
        t->cells(place.x, place.y) = value;
    return t;
}

// Goes row by row over the whole grid, so hidden cells must agree as well.
bool sameTerrain(const TerrainMap& a, const TerrainMap& b)
{
    if (a.width != b.width || a.height != b.height)
        return false;
    for (int y = 0; y < core::TerrainGrid::side; ++y)
        if (!std::equal(a.cells.row(y), a.cells.row(y) + core::TerrainGrid::side, b.cells.row(y)))
            return false;
    return true;
}

TEST(TerrainMerge, MergesEachCellAndTheSizeThreeWays)
{
    struct Case {
        const char* name;
        std::unique_ptr<TerrainMap> base, ours, theirs, expected;
        std::vector<core::CellPlace> conflicts;
        bool sizeConflict = false;
    };
    // A case that names no conflicts expects none. In "both differently" the cell (0, 0) went from
    // 1 to 7 and to 8, a conflict that keeps 7, while (1, 0) changed in ours alone and takes 3.
    // Where ours shrank, its hidden cells repeat the base's 2 and 4, so they do not count as
    // edits. Where the sizes clash, theirs' 5 at (0, 0) is not taken, though ours left that cell
    // alone, and no cell is listed.
    Case cases[] = {
        {"ours alone", terrain(2, 1, {1, 2}), terrain(2, 1, {5, 2}), terrain(2, 1, {1, 2}), terrain(2, 1, {5, 2})},
        {"theirs alone", terrain(2, 1, {1, 2}), terrain(2, 1, {1, 2}), terrain(2, 1, {1, 6}), terrain(2, 1, {1, 6})},
        {"each side its cell", terrain(2, 1, {1, 2}), terrain(2, 1, {5, 2}), terrain(2, 1, {1, 6}), terrain(2, 1, {5, 6})},
        {"both the same", terrain(2, 1, {1, 2}), terrain(2, 1, {7, 2}), terrain(2, 1, {7, 2}), terrain(2, 1, {7, 2})},
        {"both differently", terrain(2, 1, {1, 2}), terrain(2, 1, {7, 3}), terrain(2, 1, {8, 2}), terrain(2, 1, {7, 3}), {{0, 0}}},
        {"size grown by theirs, a cell edited by ours", terrain(2, 1, {1, 2}), terrain(2, 1, {9, 2}), terrain(3, 2, {1, 2, 3, 4, 5, 6}),
            terrain(3, 2, {9, 2, 3, 4, 5, 6})},
        {"size shrunk by ours, a cell edited by theirs", terrain(2, 2, {1, 2, 3, 4}), terrain(1, 2, {1, 3}, {{{1, 0}, 2}, {{1, 1}, 4}}),
            terrain(2, 2, {1, 2, 8, 4}), terrain(1, 2, {1, 8}, {{{1, 0}, 2}, {{1, 1}, 4}})},
        {"the same size on both sides", terrain(1, 1, {1}), terrain(2, 1, {1, 4}), terrain(2, 1, {1, 4}), terrain(2, 1, {1, 4})},
        {"sizes changed differently keep ours whole", terrain(1, 1, {1}), terrain(2, 1, {1, 4}), terrain(1, 2, {5, 6}), terrain(2, 1, {1, 4}),
            {}, true},
        // A hidden cell theirs edited stays in the grid for when ours grows back over it.
        {"hidden cells", terrain(2, 1, {1, 2}), terrain(1, 1, {1}, {{{1, 0}, 2}}), terrain(2, 1, {1, 7}), terrain(1, 1, {1}, {{{1, 0}, 7}})},
    };
    for (const Case& c : cases) {
        const core::TerrainMerge merge = core::mergeTerrains(*c.base, *c.ours, *c.theirs);
        EXPECT_TRUE(sameTerrain(*merge.result, *c.expected)) << c.name;
        EXPECT_EQ(merge.sizeConflict, c.sizeConflict) << c.name;
        // Ends the test on a mismatch, since the loop below would index past the end of a shorter
        // list.
        ASSERT_EQ(merge.conflicts.size(), c.conflicts.size()) << c.name;
        for (std::size_t i = 0; i < c.conflicts.size(); ++i)
            EXPECT_EQ(std::pair(merge.conflicts[i].x, merge.conflicts[i].y), std::pair(c.conflicts[i].x, c.conflicts[i].y)) << c.name;
    }
    const core::TerrainMerge conflict = core::mergeTerrains(*terrain(1, 1, {1}), *terrain(1, 1, {2}), *terrain(1, 1, {3}));
    ASSERT_EQ(conflict.conflicts.size(), 1u);
    EXPECT_EQ(conflict.conflicts[0].base, 1);
    EXPECT_EQ(conflict.conflicts[0].ours, 2);
    EXPECT_EQ(conflict.conflicts[0].theirs, 3);
}

TEST(TerrainMerge, TakesTheCellsBeyondAFilesRectangleFromTheBase)
{
    // Ours shrank, so its file lacks cell (1, 0), which theirs edited: read as 0, it would
    // seem changed on both sides.
    const auto base = terrain(2, 1, {1, 2});
    auto ours = terrain(1, 1, {1});
    const auto theirs = terrain(2, 1, {1, 7});
    EXPECT_EQ(core::mergeTerrains(*base, *ours, *theirs).conflicts.size(), 1u);
    // Ours held 0 at (1, 0) against the base's 2 and theirs' 7, hence the conflict above. With the
    // base's 2 filled in, only theirs has changed the cell. This has to come before the merge,
    // which cannot tell a missing cell from one set to 0.
    core::takeHiddenCells(*ours, *base);
    EXPECT_EQ(ours->cells(1, 0), 2);
    const core::TerrainMerge merge = core::mergeTerrains(*base, *ours, *theirs);
    EXPECT_TRUE(merge.clean());
    EXPECT_EQ(merge.result->cells(1, 0), 7);
}

// A terrain of random size whose every grid cell holds a random texture.
std::unique_ptr<TerrainMap> randomTerrain(std::mt19937& random)
{
    auto t = std::make_unique<TerrainMap>();
    // Both ends can come up: a size of 0, or the whole side of 1001. The cells are filled whatever
    // the size, so hidden ones hold numbers too.
    t->width = std::uniform_int_distribution(0, 1001)(random);
    t->height = std::uniform_int_distribution(0, 1001)(random);
    std::uniform_int_distribution<int> texture(0, 175);
    for (int y = 0; y < core::TerrainGrid::side; ++y)
        for (int x = 0; x < core::TerrainGrid::side; ++x)
            t->cells(x, y) = std::int16_t(texture(random));
    return t;
}

// `from` with random cells painted, each where `mayPaint` allows.
template <class MayPaint>
std::unique_ptr<TerrainMap> painted(const TerrainMap& from, std::mt19937& random, MayPaint mayPaint)
{
    auto t = std::make_unique<TerrainMap>(from);
    std::uniform_int_distribution<int> place(0, core::TerrainGrid::side - 1);
    // Changes at most 2000 cells: a place can come up twice, be refused, or get the number it had.
    // The range -5 to 300 goes beyond the 0 to 175 that randomTerrain gives.
    for (int n = 0; n < 2000; ++n) {
        const int x = place(random);
        const int y = place(random);
        if (mayPaint(x, y))
            t->cells(x, y) = std::int16_t(std::uniform_int_distribution(-5, 300)(random));
    }
    return t;
}

TEST(TerrainMerge, KeepsTheMergeLawsOnRandomTerrains)
{
    std::mt19937 random(26);
    for (int round = 0; round < 4; ++round) {
        const auto base = randomTerrain(random);
        auto x = painted(*base, random, [](int, int) { return true; });
        x->width = std::uniform_int_distribution(0, 1001)(random);
        const auto y = painted(*base, random, [](int, int) { return true; });
        // A side equal to the base gives way to the other whole, x's new width included, and two
        // equal sides give that same terrain.
        EXPECT_TRUE(sameTerrain(*core::mergeTerrains(*base, *x, *base).result, *x)) << round;
        EXPECT_TRUE(sameTerrain(*core::mergeTerrains(*base, *base, *y).result, *y)) << round;
        EXPECT_TRUE(sameTerrain(*core::mergeTerrains(*base, *x, *x).result, *x)) << round;

        // Edits of disjoint cells: the left half of the grid and the right half.
        const auto left = painted(*base, random, [](int column, int) { return column < 500; });
        const auto right = painted(*base, random, [](int column, int) { return column >= 500; });
        // No cell is changed on both sides, so swapping them must not matter. With a conflict it
        // would, as the merge keeps the number of whichever side is ours.
        const core::TerrainMerge one = core::mergeTerrains(*base, *left, *right);
        const core::TerrainMerge other = core::mergeTerrains(*base, *right, *left);
        EXPECT_TRUE(one.clean() && other.clean()) << round;
        EXPECT_TRUE(sameTerrain(*one.result, *other.result)) << round;
    }
}

TEST(TerrainDiff, TellsTheSizesAndTheChangedCellsInTouchingRectangles)
{
    // 5 × 3 to 6 × 2: (0, 0)-(1, 1) touch, (3, 0) touches (4, 1) at a corner, (4, 2) lies
    // outside the part both cover.
    const auto a = terrain(5, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Both terrains cover 5 × 2 cells, so the 9s in column 5 and the 8 in row 2 are no changes.
    // The four that remain come row by row, which makes (3, 0) the second. (0, 0) and (1, 1) touch
    // at a corner and share a rectangle, given as left, top, right, bottom with both ends
    // included; columns 1 and 3 are too far apart to join.
    const auto b = terrain(6, 2, {1, 0, 0, 3, 0, 9, 0, 2, 0, 0, 4, 9}, {{{4, 2}, 8}});
    const core::TerrainDiff diff = core::diffTerrains(*a, *b);
    EXPECT_EQ(diff.sizeBefore, (core::CellSize{5, 3}));
    EXPECT_EQ(diff.sizeAfter, (core::CellSize{6, 2}));
    ASSERT_EQ(diff.changes.size(), 4u);
    EXPECT_EQ(diff.changes[1].x, 3);
    EXPECT_EQ(diff.changes[1].before, 0);
    EXPECT_EQ(diff.changes[1].after, 3);
    EXPECT_EQ(diff.rectangles, (std::vector<core::CellRectangle>{{0, 0, 1, 1}, {3, 0, 4, 1}}));
    EXPECT_TRUE(core::diffTerrains(*a, *a).equal());
}

TEST(TerrainDiff, JoinsAGroupMetAtSeveralPlacesOfItsTopRow)
{
    // A U shape: its two arms are met apart on the top row and join at the bottom.
    const auto a = terrain(4, 3, std::vector<std::int16_t>(12, 0));
    // The arms in columns 0 and 3 meet only through (1, 2) and (2, 2), which touch them at
    // corners. Groups begun apart must therefore become one when a later row links them.
    const auto b = terrain(4, 3, {1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0});
    EXPECT_EQ(core::diffTerrains(*a, *b).rectangles, (std::vector<core::CellRectangle>{{0, 0, 3, 2}}));
}

} // namespace
