/*
 * Checks the tile map container, the index arithmetic of divers.h and the conversions between tile
 * codes and palette blocks, all without a window. The map tests size a map with CreateArray, fill
 * it with ClearArray or AddItem and read it back through Item. Cells are numbered row by row and a
 * sized map has one slot more than it has cells, so many expectations sit at that edge.
 */
#include "divers.h"
#include "map.h"
#include "tilecode.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// CreateArray alone leaves the slots null; ClearArray then puts a "00" tile in each, the extra one
// included, so callers can dereference Item at once. Rows come before columns here.
MAP blankMap(std::int16_t rows, std::int16_t cols)
{
    MAP map;
    map.CreateArray(rows, cols);
    map.ClearArray();
    return map;
}

TEST(MapTest, ANewMapHasNoSlots)
{
    MAP map;
    EXPECT_EQ(map.Rows(), 0);
    EXPECT_EQ(map.Cols(), 0);
    EXPECT_THROW(map.Item(0), std::out_of_range);
    EXPECT_THROW(map.AddItem("00", 0), std::out_of_range);
    EXPECT_THROW(map.ClearArray(), std::out_of_range);
    EXPECT_THROW(map.setItem(0, std::make_shared<Tile>()), std::out_of_range);
}

TEST(MapTest, ABlankMapHasOneSlotPastItsCells)
{
    const MAP map = blankMap(20, 20);
    EXPECT_EQ(map.Rows(), 20);
    EXPECT_EQ(map.Cols(), 20);
    // 20 × 20 cells and the extra slot make 401, so the slots are numbered 0 to 400.
    EXPECT_EQ(map.slotCount(), 401);
    for (int i = 0; i <= 400; ++i) {
        ASSERT_NE(map.Item(std::int16_t(i)), nullptr) << "slot " << i;
        EXPECT_EQ(map.Item(std::int16_t(i))->Image(), "00");
    }
    EXPECT_EQ(map.Item(401), nullptr);
    EXPECT_THROW(map.Item(-1), std::out_of_range);
}

TEST(MapTest, AddItemFillsTheSlotsInOrderUpToTheExtraOne)
{
    MAP map;
    map.CreateArray(3, 2);
    const char* codes[] = {"00", "A3", "", "F", "1F0", "7"};
    // The codes land in slots 0 to 5 although each call passes 99: the order of the calls picks
    // the slot, not the second argument.
    for (const char* code : codes)
        map.AddItem(code, 99);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(map.Item(std::int16_t(i))->Image(), codes[i]) << "codes are kept as given";
    EXPECT_EQ(map.Item(6), nullptr);
    map.AddItem("11", 0);
    EXPECT_EQ(map.Item(6)->Image(), "11");
    EXPECT_THROW(map.AddItem("22", 0), std::out_of_range);
}

TEST(MapTest, TilesAreSharedWithTheirCallers)
{
    MAP map = blankMap(20, 20);
    map.Item(7)->setImage("A3");
    EXPECT_EQ(map.Item(7)->Image(), "A3");
    // The held pointer outlives ClearArray, which replaces the slot's tile rather than resetting
    // it, so the later "B4" reaches only the old tile.
    const auto held = map.Item(8);
    map.ClearArray();
    held->setImage("B4");
    EXPECT_EQ(map.Item(8)->Image(), "00") << "ClearArray puts new tiles in the slots";
    EXPECT_EQ(held->Image(), "B4") << "a tile lives while a caller holds it";

    auto mine = std::make_shared<Tile>();
    map.setItem(400, mine);
    mine->setImage("C5");
    EXPECT_EQ(map.Item(400)->Image(), "C5");
    EXPECT_THROW(map.setItem(401, mine), std::out_of_range);
    EXPECT_THROW(map.setItem(-1, mine), std::out_of_range);
}

TEST(MapTest, CreateArrayRefusesMoreThan32767CellsAndKeepsTheMap)
{
    MAP map = blankMap(3, 2);
    map.Item(5)->setImage("A3");
    EXPECT_THROW(map.CreateArray(200, 200), std::overflow_error);
    // 182 × 182 is 33124 cells, over the limit, while 181 × 181 is 32761 and the largest square
    // that fits.
    EXPECT_THROW(map.CreateArray(182, 182), std::overflow_error);
    EXPECT_THROW(map.CreateArray(-5, 3), std::out_of_range);
    EXPECT_EQ(map.Rows(), 3);
    EXPECT_EQ(map.Cols(), 2);
    EXPECT_EQ(map.Item(5)->Image(), "A3");
    // blankMap leaves the next slot at 0. Had a refused CreateArray moved it, this code would land
    // elsewhere.
    map.AddItem("11", 0);
    EXPECT_EQ(map.Item(0)->Image(), "11") << "nextSlot is kept too";

    map.CreateArray(181, 181);
    EXPECT_EQ(map.slotCount(), 32762);
    // The largest map has 32768 slots, so its last index, 32767, is still a valid std::int16_t.
    map.CreateArray(32767, 1);
    EXPECT_EQ(map.slotCount(), 32768);
    EXPECT_EQ(map.Item(32767), nullptr);
}

TEST(MapTest, CreateArrayWithAZeroSizeGivesOneSlot)
{
    MAP map;
    map.CreateArray(0, 5);
    EXPECT_EQ(map.Rows(), 0);
    EXPECT_EQ(map.Cols(), 5);
    EXPECT_EQ(map.slotCount(), 1);
}

TEST(DiversTest, CellOfIndexAndTheBounds)
{
    struct Case {
        std::int16_t index, cols, x, y;
    };
    // Index 45 on 20 columns is 2 × 20 + 5, hence x 5 and y 2. Index -1 is rounded down to row -1,
    // column 19; plain C++ division would give row 0 and column -1.
    const Case cases[] = {{0, 20, 0, 0}, {45, 20, 5, 2}, {64, 20, 4, 3}, {3, 3, 0, 1}, {32760, 181, 180, 180}, {-1, 20, 19, -1}};
    for (const Case& c : cases) {
        const CellPos cell = CellOfIndex(c.index, c.cols);
        EXPECT_EQ(cell.x, c.x) << c.index;
        EXPECT_EQ(cell.y, c.y) << c.index;
    }
    EXPECT_EQ(MinInt(3, -2), -2);
    EXPECT_EQ(MaxInt(3, -2), 3);
}

TEST(TileCodeTest, CodesAndTheirBlocks)
{
    EXPECT_EQ(tileCode(0, 0), "00");
    EXPECT_EQ(tileCode(10, 3), "A3");
    EXPECT_EQ(tileCode(15, 15), "FF");
    EXPECT_EQ(tileCode(16, 2), "102");

    struct Case {
        const char* code;
        int col, row;
    };
    // The first character gives the column and the last one the row, so "7" counts as both and
    // "1F0" skips its middle. A character that is no hexadecimal digit counts as 0, and so does an
    // empty code.
    const Case cases[] = {{"A3", 10, 3}, {"a3", 10, 3}, {"7", 7, 7}, {"", 0, 0}, {"3G", 3, 0}, {"FF", 15, 15}, {"1F0", 1, 0}};
    for (const Case& c : cases) {
        const PaletteBlock block = blockOfCode(c.code);
        EXPECT_EQ(block.col, c.col) << c.code;
        EXPECT_EQ(block.row, c.row) << c.code;
    }
}

TEST(TileCodeTest, TileNumbersCountTheWholeBlocksInReadingOrder)
{
    struct Case {
        int col, row, columns, number;
    };
    // The number is row × columns + column: block (10, 3) of 16 columns is 3 × 16 + 10 = 58. Each
    // case is checked in both directions.
    const Case cases[] = {{0, 0, 16, 0}, {10, 3, 16, 58}, {15, 15, 16, 255}, {1, 2, 4, 9}, {0, 1, 1, 1}, {3, 0, 20, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(tileNumberOf({c.col, c.row}, c.columns), c.number) << c.col << "," << c.row << " of " << c.columns;
        const PaletteBlock block = blockOfTileNumber(c.number, c.columns);
        EXPECT_EQ(block.col, c.col) << c.number;
        EXPECT_EQ(block.row, c.row) << c.number;
    }
}

} // namespace
