/*
 * Tests the stamp tool, which lays the host's copied block on the terrain as the pointer is
 * dragged. The press fixes the origin of a grid whose steps are the size of the block, and a drag
 * lays a stamp when it enters a place of that grid not yet stamped. The whole stroke is one
 * history step. The preview outline follows the pointer between strokes and stays on the last
 * stamp laid during one.
 */
#include "faketoolhost.h"
#include "stamptool.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>;

// A host whose copy buffer holds the 2 × 2 block 5 6 / 7 8, over a 9 × 5 terrain with
// texture 1 beyond its edges.
std::unique_ptr<FakeToolHost> stampHost()
{
    auto host = std::make_unique<FakeToolHost>(9, 5);
    host->copied = true;
    // A span is the distance between the first and last cell, so 1 means two columns.
    host->copy.spanX = 1;
    host->copy.spanY = 1;
    host->copy.cells(0, 0) = 5;
    host->copy.cells(1, 0) = 6;
    host->copy.cells(0, 1) = 7;
    host->copy.cells(1, 1) = 8;
    // Marks the column and row just outside the 9 × 5 terrain, so that a stamp that is not clipped
    // would overwrite a 1.
    for (int y = 0; y <= 5; ++y)
        host->document().model().cells(9, y) = 1;
    for (int x = 0; x <= 9; ++x)
        host->document().model().cells(x, 5) = 1;
    return host;
}

CellEvent left(const FakeToolHost& host, Cell cell)
{
    return {host.viewIndex(cell.first, cell.second), Qt::LeftButton, {}};
}

TEST(StampTool, AStrokeLaysStampsOnAGridOfTheirSizeFromWhereItBegan)
{
    struct Case {
        const char* name;
        Cell press;
        std::vector<Cell> dragged;
        std::vector<Cell> stamps; // the top-left of each stamp laid
    };
    // In the row case, columns 1 and 2 belong to the first stamp, 3 and 4 to the second, and 5
    // starts a third; going back lays nothing. To the left, column 3 is one before the start at 4,
    // and rounding down puts it in the place at 2. Rounding towards zero would keep it in the
    // first stamp.
    const std::vector<Case> cases = {
        {"a click", {3, 1}, {}, {{3, 1}}},
        {"along a row, once a place", {1, 1}, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {4, 1}, {3, 1}}, {{1, 1}, {3, 1}, {5, 1}}},
        {"left of and above the start", {4, 2}, {{3, 2}, {3, 1}, {3, 0}}, {{4, 2}, {2, 2}, {2, 0}}},
        {"clipped at the terrain's edges", {8, 4}, {}, {{8, 4}}},
    };
    for (const Case& c : cases) {
        const auto host = stampHost();
        const std::string before = host->savedBytes();
        StampTool stamp(*host);
        stamp.press(left(*host, c.press));
        for (const Cell& cell : c.dragged)
            stamp.drag(left(*host, cell));
        // The release gets the cell of the press, as the tile view sends it, and must not lay
        // another stamp there.
        stamp.release(left(*host, c.press));

        core::TerrainMap expected;
        expected.width = 9;
        expected.height = 5;
        // Three of the four cells of the stamp at (8, 4) fall outside the terrain. They are set
        // here too, but the formatted text does not include them; the loop below checks the host's
        // own cells there.
        for (const Cell& at : c.stamps)
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    expected.cells(at.first + dx, at.second + dy) = host->copy.cells(dx, dy);
        const std::string after = host->savedBytes();
        EXPECT_EQ(after, core::formatTerrain(expected)) << c.name;
        for (int i = 0; i <= 9; ++i) {
            // The row is capped at 5, so one loop covers both the column beyond the width and the
            // row beyond the height.
            EXPECT_EQ(host->document().terrain().cells(9, std::min(i, 5)), 1) << c.name << ": beyond the width";
            EXPECT_EQ(host->document().terrain().cells(i, 5), 1) << c.name << ": beyond the height";
        }
        EXPECT_EQ(host->document().history().count(), 1) << c.name;
        host->document().undo();
        EXPECT_EQ(host->savedBytes(), before) << c.name;
        host->document().redo();
        EXPECT_EQ(host->savedBytes(), after) << c.name;
    }
}

TEST(StampTool, WithNothingCopiedSaysSoAndPaintsNothing)
{
    struct Case {
        const char* name;
        bool copied;
        std::int32_t spanX;
    };
    // A span of 0 would be a valid block one cell wide, so the first case must be refused by the
    // copied flag. The second has a negative span: with a first column of 5 and a last of 3, it is
    // 3 - 5 = -2.
    for (const Case& c : {Case{"no copy yet", false, 0}, Case{"a copy of a half-set selection", true, -2}}) {
        const auto host = stampHost();
        host->copied = c.copied;
        host->copy.spanX = c.spanX;
        StampTool stamp(*host);
        stamp.press(left(*host, {1, 1}));
        stamp.drag(left(*host, {4, 1}));
        stamp.release(left(*host, {1, 1}));
        EXPECT_EQ(host->status, "Le tampon est vide : copiez d'abord un bloc du terrain (Copier).") << c.name;
        EXPECT_EQ(host->document().history().count(), 0) << c.name;
        EXPECT_EQ(host->document().terrain().cells(1, 1), 0) << c.name;
    }
}

TEST(StampTool, OutlinesTheStampUnderThePointerAndTheLastLaidDuringAStroke)
{
    const auto host = stampHost();
    host->leftColumn = 1;
    StampTool stamp(*host);
    // Cells are 32 pixels wide and the view starts at column 1, so column 2 is drawn at x = (2 -
    // 1) * 32 = 32 and row 3 at y = 96. Two cells make the 64.
    stamp.hover(left(*host, {2, 3}));
    EXPECT_EQ(stamp.previewRect(), QRect(32, 96, 64, 64));

    stamp.press(left(*host, {2, 0}));
    stamp.drag(left(*host, {3, 0}));
    stamp.hover(left(*host, {2, 0}));
    EXPECT_EQ(stamp.previewRect(), QRect(32, 0, 64, 64)) << "no stamp laid over the first";
    // (4, 1) belongs to the grid place at (4, 0), so the outline is at x = (4 - 1) * 32 = 96 and y
    // = 0, not at the pointer's own row.
    stamp.drag(left(*host, {4, 1}));
    EXPECT_EQ(stamp.previewRect(), QRect(96, 0, 64, 64));
    stamp.release(left(*host, {2, 0}));
    EXPECT_EQ(stamp.previewRect(), QRect(96, 0, 64, 64)) << "the release tells the cell of the press";
}

} // namespace
