/*
 * Tests the bucket fill on a fake host that supplies the terrain, the current texture and the
 * scroll position, so no window is needed. A plain press fills the 4-connected region of the
 * clicked texture, and Shift fills that texture all over the terrain. The grid also holds cells
 * beyond the terrain's width and height, which a fill must leave alone. A fill is one history
 * step, and a click that changes nothing adds none.
 */
#include "bucketfilltool.h"
#include "faketoolhost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rows = std::vector<std::vector<std::int16_t>>;

// A 5 × 4 terrain with cells of texture 1 beyond its right and bottom edges, where a
// fill that leaked out of the terrain would reach them.
void setUpTerrain(FakeToolHost& host)
{
    // The sixth value of the first row and the whole fifth row lie outside the terrain. Each
    // touches a cell of texture 1 inside it, (4, 0) and (0, 3), so a fill without an edge check
    // would run on into them.
    host.setCells({
        {1, 1, 2, 1, 1, 1},
        {1, 2, 1, 2, 0},
        {2, 2, 2, 2, 0},
        {1, 0, 0, 0, 1},
        {1},
    });
}

Rows terrainRows(FakeToolHost& host)
{
    const core::TerrainMap& terrain = host.document().terrain();
    Rows rows(std::size_t(terrain.height));
    for (int y = 0; y < terrain.height; ++y)
        for (int x = 0; x < terrain.width; ++x)
            rows[std::size_t(y)].push_back(terrain.cells(x, y));
    return rows;
}

TEST(BucketFill, FillsTheRegionOrEveryCellOfTheTextureAsOneStepThatUndoes)
{
    struct Case {
        const char* name;
        int x, y;
        Qt::KeyboardModifiers modifiers;
        Rows after;
    };
    // From (0, 0) the fill reaches (1, 0) and (0, 1) and stops: (1, 1) holds 2, and (2, 1) touches
    // the region only at a corner. With Shift, the lone cells (0, 3) and (4, 3) change too.
    const std::vector<Case> cases = {
        {"the 4-connected region, not its diagonal neighbours", 0, 0, {},
            {{7, 7, 2, 1, 1}, {7, 2, 1, 2, 0}, {2, 2, 2, 2, 0}, {1, 0, 0, 0, 1}}},
        {"a region at the terrain's edge", 4, 0, {}, {{1, 1, 2, 7, 7}, {1, 2, 1, 2, 0}, {2, 2, 2, 2, 0}, {1, 0, 0, 0, 1}}},
        {"Shift: every cell of the texture", 2, 1, Qt::ShiftModifier,
            {{7, 7, 2, 7, 7}, {7, 2, 7, 2, 0}, {2, 2, 2, 2, 0}, {7, 0, 0, 0, 7}}},
    };
    for (const Case& c : cases) {
        FakeToolHost host(5, 4);
        setUpTerrain(host);
        host.current = 7;
        const std::string before = host.savedBytes();
        BucketFillTool bucket(host);
        bucket.press({host.viewIndex(c.x, c.y), Qt::LeftButton, c.modifiers});
        bucket.release({host.viewIndex(c.x, c.y), Qt::LeftButton, c.modifiers});

        EXPECT_EQ(terrainRows(host), c.after) << c.name;
        EXPECT_EQ(host.document().terrain().cells(5, 0), 1) << c.name << ": beyond the width";
        EXPECT_EQ(host.document().terrain().cells(0, 4), 1) << c.name << ": beyond the height";
        EXPECT_EQ(host.document().history().count(), 1) << c.name;
        // Undo and redo are compared by the bytes that would be saved, which covers the whole
        // terrain at once.
        const std::string after = host.savedBytes();
        host.document().undo();
        EXPECT_EQ(host.savedBytes(), before) << c.name;
        host.document().redo();
        EXPECT_EQ(host.savedBytes(), after) << c.name;
    }
}

TEST(BucketFill, AClickThatWouldChangeNothingMakesNoStep)
{
    struct Case {
        const char* name;
        int x, y;
        Qt::MouseButton button;
        std::optional<std::int16_t> current;
    };
    // (5, 0) holds texture 1 but lies outside the width of 5, so the second case is refused for
    // its place, not its content.
    const std::vector<Case> cases = {
        {"the current texture on its own region", 0, 0, Qt::LeftButton, 1},
        {"a cell beyond the terrain", 5, 0, Qt::LeftButton, 7},
        {"the right button", 0, 0, Qt::RightButton, 7},
        {"no current texture", 0, 0, Qt::LeftButton, std::nullopt},
    };
    for (const Case& c : cases) {
        FakeToolHost host(5, 4);
        setUpTerrain(host);
        host.current = c.current;
        const std::string before = host.savedBytes();
        BucketFillTool bucket(host);
        bucket.press({host.viewIndex(c.x, c.y), c.button, {}});
        bucket.release({host.viewIndex(c.x, c.y), c.button, {}});
        EXPECT_EQ(host.document().history().count(), 0) << c.name;
        EXPECT_FALSE(host.document().isModified()) << c.name;
        EXPECT_EQ(host.savedBytes(), before) << c.name;
        EXPECT_EQ(host.document().terrain().cells(5, 0), 1) << c.name;
    }
}

TEST(BucketFill, FillsWhereTheViewIsScrolled)
{
    FakeToolHost host(30, 20);
    host.leftColumn = 10;
    host.topRow = 5;
    host.document().model().cells(12, 6) = 4;
    host.current = 9;
    BucketFillTool bucket(host);
    // The index is column 2 of view row 1; with the scroll at 10, 5 that is terrain cell (12, 6).
    // A tool that ignored the scroll would fill the region of texture 0 around (2, 1) and so
    // change (0, 0).
    bucket.press({FakeToolHost::viewColumns * 1 + 2, Qt::LeftButton, {}});
    EXPECT_EQ(host.document().terrain().cells(12, 6), 9);
    EXPECT_EQ(host.document().terrain().cells(0, 0), 0);
}

} // namespace
