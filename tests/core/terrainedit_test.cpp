/*
 * Checks the undoable changes to a terrain: rectangles, brush strokes, sizes and region fills. The
 * ofRectangle, ofSize and ofRuns functions only describe a change, which redo then applies, while
 * setCell and setCells write to the terrain at once and record what they did. In both cases undo
 * brings back the earlier numbers. The tests compare cells, or the text that core::formatTerrain
 * would save, and also bound the memory an edit keeps.
 */
#include "terrainedit.h"

#include "randompick.h"
#include "terrainfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using core::TerrainEdit;
using core::TerrainGrid;
using core::TerrainMap;

// A terrain drawn as rows of digits, one digit a cell's texture, inside a grid whose
// hidden cells (beyond the width and height) hold `hidden`.
std::unique_ptr<TerrainMap> drawnTerrain(const std::vector<std::string>& rows, std::int16_t hidden)
{
    auto terrain = std::make_unique<TerrainMap>();
    terrain->width = std::int32_t(rows.front().size());
    terrain->height = std::int32_t(rows.size());
    // Only the first 8 × 8 cells are set, so a drawing must fit in them, with room left over where
    // hidden cells matter. The inRectangle test also keeps the lookup within the drawn rows.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            terrain->cells(x, y) = terrain->inRectangle(x, y) ? std::int16_t(rows[std::size_t(y)][std::size_t(x)] - '0') : hidden;
    return terrain;
}

// The bucket fill: the region of the clicked cell's texture given `value` wherever it is.
template <class Value>
TerrainEdit bucketFill(const TerrainMap& terrain, std::int32_t x, std::int32_t y, Value value)
{
    // The clicked texture is copied first and then compared with each cell the flood asks about.
    // The terrain itself stays as it is; the caller has to redo the edit returned.
    const std::int16_t clicked = terrain.cells(x, y);
    const auto runs = core::floodRegion(terrain.width, terrain.height, x, y, [&](std::int32_t cx, std::int32_t cy) { return terrain.cells(cx, cy) == clicked; });
    return TerrainEdit::ofRuns(terrain.cells, runs, value);
}

std::size_t cellsOf(const TerrainEdit& edit)
{
    std::size_t cells = 0;
    edit.forEachCell([&](int, int) { ++cells; });
    return cells;
}

TEST(TerrainEdit, ARectangleKeepsOnlyItsCellsInsideTheGrid)
{
    TerrainMap terrain;
    terrain.cells(999, 0) = 4;
    terrain.cells(1000, 1) = 5;
    // Three columns reach beyond the grid's last one; the given value is skipped at (1000, 0).
    TerrainEdit edit = TerrainEdit::ofRectangle(terrain.cells, 999, 0, 5, 2, [](std::int64_t x, std::int64_t y) {
        return x == 1000 && y == 0 ? std::nullopt : std::optional<std::int16_t>(std::int16_t(10 * y + x - 990));
    });
    EXPECT_EQ(edit.rectangle().left, 999);
    EXPECT_EQ(edit.rectangle().width, 2);
    // Two columns and two rows are left, and 2 × 4 numbers are kept: one before and one after for
    // each cell, the skipped one included.
    EXPECT_EQ(edit.keptBytes(), 2 * 4 * sizeof(std::int16_t));
    edit.redo(terrain);
    EXPECT_EQ(terrain.cells(999, 0), 9);
    EXPECT_EQ(terrain.cells(1000, 0), 0);
    EXPECT_EQ(terrain.cells(1000, 1), 20);
    edit.undo(terrain);
    EXPECT_EQ(terrain.cells(999, 0), 4);
    EXPECT_EQ(terrain.cells(1000, 1), 5);

    // Three ways to change nothing: no width, a place wholly outside the grid, and a value the
    // cell already holds, here the 4 brought back by the undo above.
    EXPECT_TRUE(TerrainEdit::ofRectangle(terrain.cells, 2, 2, 0, 3, [](auto, auto) { return std::optional<std::int16_t>(1); }).changesNothing());
    EXPECT_TRUE(TerrainEdit::ofRectangle(terrain.cells, -5, 1001, 3, 3, [](auto, auto) { return std::optional<std::int16_t>(1); }).changesNothing());
    EXPECT_TRUE(TerrainEdit::ofRectangle(terrain.cells, 999, 0, 1, 1, [](auto, auto) { return std::optional<std::int16_t>(4); }).changesNothing());
}

TEST(TerrainEdit, AStrokeUndoesEachCellToItsFirstNumber)
{
    TerrainMap terrain;
    terrain.cells(3, 3) = 7;
    TerrainEdit stroke;
    stroke.setCell(terrain, 3, 3, 1);
    stroke.setCell(terrain, 4, 3, 1);
    stroke.setCell(terrain, 3, 3, 2);
    stroke.setCell(terrain, 4, 3, 1);
    stroke.setCell(terrain, 1001, 3, 1);
    stroke.setCell(terrain, -1, 0, 1);
    // Cell (3, 3) counts twice, for 7 to 1 and for 1 to 2, and cell (4, 3) once. Undo must
    // therefore go from the last entry to the first, or (3, 3) would end at 1 and not at 7.
    EXPECT_EQ(stroke.singleCells(), 3u) << "cells beyond the grid and unchanged cells are not kept";
    EXPECT_EQ(terrain.cells(3, 3), 2);
    stroke.undo(terrain);
    EXPECT_EQ(terrain.cells(3, 3), 7);
    EXPECT_EQ(terrain.cells(4, 3), 0);
    stroke.redo(terrain);
    EXPECT_EQ(terrain.cells(3, 3), 2);
    EXPECT_EQ(terrain.cells(4, 3), 1);
}

TEST(TerrainEdit, ASizeKeepsTheCells)
{
    TerrainMap terrain;
    terrain.width = 3;
    terrain.height = 3;
    terrain.cells(5, 5) = 9;
    // The size is taken as given, even a negative one, and no cells are stored, so the number at
    // (5, 5), outside the 3 × 3 rectangle, has to survive both directions.
    const TerrainEdit edit = TerrainEdit::ofSize(terrain, -2, 40);
    EXPECT_EQ(edit.keptBytes(), 0u);
    edit.redo(terrain);
    EXPECT_EQ(terrain.width, -2);
    EXPECT_EQ(terrain.height, 40);
    edit.undo(terrain);
    EXPECT_EQ(terrain.width, 3);
    EXPECT_EQ(terrain.height, 3);
    EXPECT_EQ(terrain.cells(5, 5), 9);
    EXPECT_TRUE(TerrainEdit::ofSize(terrain, 3, 3).changesNothing());
}

// Undone and done again, a region fill gives back the bytes a save writes, and it never
// reaches the hidden cells, though they hold the clicked texture.
TEST(TerrainEdit, ARegionFillUndoesAndRedoesToTheSavedBytes)
{
    // Each case gives a drawing, the clicked cell and the drawing after the fill. In the first,
    // the 1 at (2, 1) touches the region at a corner only, so it keeps its texture.
    const struct {
        const char* what;
        std::vector<std::string> terrain;
        std::int32_t x, y;
        std::vector<std::string> filled;
    } cases[] = {
        {"up to the edges, not past a corner", {"1123", "1213", "2111"}, 0, 0, {"9923", "9213", "2111"}},
        {"round an island to the hidden side", {"1111", "1221", "1111"}, 3, 2, {"9999", "9229", "9999"}},
        {"an island", {"1111", "1221", "1111"}, 2, 1, {"1111", "1991", "1111"}},
    };
    for (const auto& c : cases) {
        // The hidden cells hold 1, the texture clicked in all three cases, so a flood that left
        // the rectangle would go on through them.
        auto terrain = drawnTerrain(c.terrain, 1);
        const std::string before = core::formatTerrain(*terrain);
        const std::string after = core::formatTerrain(*drawnTerrain(c.filled, 1));
        const TerrainEdit edit = bucketFill(*terrain, c.x, c.y, [](auto, auto) { return std::optional<std::int16_t>(9); });
        // The second round shows that an edit can be applied and taken back repeatedly without
        // being used up.
        for (int round = 0; round < 2; ++round) {
            edit.redo(*terrain);
            EXPECT_EQ(core::formatTerrain(*terrain), after) << c.what;
            edit.undo(*terrain);
            EXPECT_EQ(core::formatTerrain(*terrain), before) << c.what;
        }
        edit.redo(*terrain);
        // The saved text is compared above; here the cells themselves are read just right of the 4
        // × 3 drawing, just below it, and further away.
        for (const auto& [x, y] : {std::pair{4, 0}, {4, 2}, {0, 3}, {3, 3}, {7, 7}})
            EXPECT_EQ(terrain->cells(x, y), 1) << c.what << ": hidden cell " << x << ", " << y;
    }
}

TEST(TerrainEdit, ARegionFillKeepsOnlyTheCellsItChanges)
{
    auto terrain = drawnTerrain({"1111", "1221", "1111"}, 1);
    EXPECT_TRUE(bucketFill(*terrain, 0, 0, [](auto, auto) { return std::optional<std::int16_t>(1); }).changesNothing()) << "the same texture";
    EXPECT_TRUE(bucketFill(*terrain, 0, 0, [](auto, auto) { return std::optional<std::int16_t>(); }).changesNothing());

    // Random texture for each cell, half of them the one it holds.
    auto whole = std::make_unique<TerrainMap>();
    // At full size there are no hidden cells, so the fill covers the whole grid.
    whole->width = whole->height = TerrainGrid::side;
    core::RandomPick pick({0, 5}, 11);
    std::size_t changed = 0;
    // Each call draws a new number, so `changed` matches the edit only if the value is asked for
    // once per cell. A draw of 0 equals what the cell holds and must not be kept.
    const TerrainEdit random = bucketFill(*whole, 500, 500, [&](auto, auto) {
        const std::int16_t value = pick.next();
        changed += value != 0;
        return std::optional(value);
    });
    EXPECT_EQ(cellsOf(random), changed);
    // Half of the 1,002,001 cells are expected to change, give or take about 25,050.
    EXPECT_NEAR(double(changed), 1001.0 * 1001 / 2, 1001.0 * 1001 / 40);
    // With differing values, each changed cell may cost a number before and a number after, on top
    // of the list of runs.
    EXPECT_LE(random.keptBytes(), changed * 2 * sizeof(std::int16_t) + random.runs().size() * sizeof(core::CellRun));
    random.redo(*whole);
    std::size_t fives = 0;
    for (int y = 0; y < TerrainGrid::side; ++y)
        fives += std::size_t(std::count(whole->cells.row(y), whole->cells.row(y) + TerrainGrid::side, 5));
    EXPECT_EQ(fives, changed);

    // Every cell of one texture, wherever it lies: their numbers before, and one after.
    const auto zeros = core::matchingCells(whole->width, whole->height, [&](std::int32_t x, std::int32_t y) { return whole->cells(x, y) == 0; });
    const TerrainEdit one = TerrainEdit::ofRuns(whole->cells, zeros, [](auto, auto) { return std::optional<std::int16_t>(7); });
    // The redo above turned `changed` cells into fives, so the zeros are all the others.
    EXPECT_EQ(cellsOf(one), 1001u * 1001 - changed);
    // One value for all cells needs to be stored once, which leaves a single number a cell, the
    // runs and a small allowance.
    EXPECT_LE(one.keptBytes(), (1001u * 1001 - changed) * sizeof(std::int16_t) + one.runs().size() * sizeof(core::CellRun) + 64);
}

// A stroke takes in brush squares and single cells alike; a region fill is a step of its own.
TEST(TerrainEdit, ABrushSquareJoinsAStrokeAndARegionFillDoesNot)
{
    auto terrain = drawnTerrain({"11111", "12221", "11111"}, 3);
    const std::string before = core::formatTerrain(*terrain);
    TerrainEdit stroke;
    // The square of side 3 lies around (0, 0), so clipping leaves columns 0 to 1 and rows 0 to 1,
    // which is 4 cells.
    stroke.setCells(*terrain, core::brushSquare(0, 0, 3, terrain->width, terrain->height), [](auto, auto) { return std::optional<std::int16_t>(4); });
    TerrainEdit next;
    // The square of side 5 around (4, 2) is clipped to columns 2 to 4 and rows 0 to 2. Skipping
    // column 2 leaves 6 of the 9 cells.
    next.setCells(*terrain, core::brushSquare(4, 2, 5, terrain->width, terrain->height), [](std::int32_t x, std::int32_t) {
        return x == 2 ? std::nullopt : std::optional<std::int16_t>(5);
    });
    EXPECT_TRUE(stroke.absorb(next));
    EXPECT_EQ(core::formatTerrain(*terrain), core::formatTerrain(*drawnTerrain({"44155", "44255", "11155"}, 3)));
    EXPECT_EQ(terrain->cells(5, 0), 3) << "a hidden cell";
    const std::string after = core::formatTerrain(*terrain);
    // After absorbing, one undo of `stroke` must take back both squares, though `next` wrote its
    // own to the terrain.
    stroke.undo(*terrain);
    EXPECT_EQ(core::formatTerrain(*terrain), before);
    stroke.redo(*terrain);
    EXPECT_EQ(core::formatTerrain(*terrain), after);

    TerrainEdit fill = bucketFill(*terrain, 0, 2, [](auto, auto) { return std::optional<std::int16_t>(6); });
    ASSERT_FALSE(fill.changesNothing());
    // The refusal holds both ways: a stroke takes in no fill, and a fill takes in no stroke. A
    // refused edit must leave the stroke as it was, with its 10 cells.
    EXPECT_FALSE(stroke.absorb(fill));
    EXPECT_FALSE(fill.absorb(next));
    EXPECT_EQ(cellsOf(stroke), 4u + 6u) << "the stroke kept its own cells only";
}

} // namespace
