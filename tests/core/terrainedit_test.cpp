/*
 * Checks an edit of a terrain that can be done and undone in three forms: a rectangle of cells, a
 * stroke set cell by cell, and a new size. A rectangle or size is only described when it is made
 * and reaches the terrain with redo, while a stroke writes to the terrain as it grows. Undo must
 * bring back the numbers from before the edit, so the checks run in order on one terrain per test.
 */
#include "terrainedit.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using core::TerrainEdit;
using core::TerrainGrid;
using core::TerrainMap;

TEST(TerrainEdit, ARectangleKeepsOnlyItsCellsInsideTheGrid)
{
    TerrainMap terrain;
    terrain.cells(999, 0) = 4;
    terrain.cells(1000, 1) = 5;
    // Three columns reach beyond the grid's last one; the given value is skipped at (1000, 0).
    TerrainEdit edit = TerrainEdit::ofRectangle(terrain.cells, 999, 0, 5, 2, [](std::int64_t x, std::int64_t y) {
        // Gives 9 at (999, 0), 19 at (999, 1) and 20 at (1000, 1), so a mixed-up row or column
        // shows.
        return x == 1000 && y == 0 ? std::nullopt : std::optional<std::int16_t>(std::int16_t(10 * y + x - 990));
    });
    EXPECT_EQ(edit.rectangle().left, 999);
    EXPECT_EQ(edit.rectangle().width, 2);
    // Two columns by two rows are four cells with two numbers each; the skipped cell (1000, 0)
    // counts too.
    EXPECT_EQ(edit.keptBytes(), 2 * 4 * sizeof(std::int16_t));
    edit.redo(terrain);
    EXPECT_EQ(terrain.cells(999, 0), 9);
    EXPECT_EQ(terrain.cells(1000, 0), 0);
    EXPECT_EQ(terrain.cells(1000, 1), 20);
    edit.undo(terrain);
    EXPECT_EQ(terrain.cells(999, 0), 4);
    EXPECT_EQ(terrain.cells(1000, 1), 5);

    EXPECT_TRUE(TerrainEdit::ofRectangle(terrain.cells, 2, 2, 0, 3, [](auto, auto) { return std::optional<std::int16_t>(1); }).changesNothing());
    EXPECT_TRUE(TerrainEdit::ofRectangle(terrain.cells, -5, 1001, 3, 3, [](auto, auto) { return std::optional<std::int16_t>(1); }).changesNothing());
    // The undo above put 4 back at (999, 0), so filling it with 4 is no change.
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
    // Kept are 7 to 1 and 1 to 2 at (3, 3), and 0 to 1 at (4, 3). Undo has to go from the last to
    // the first, or (3, 3) would end at 1 instead of 7.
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

} // namespace
