/*
 * Checks the small picture of a terrain that shows one pixel per cell in the mean colour of the
 * cell's texture. The picture gets its colours through a callback, which the fixture counts, so
 * the tests see both which pixels are right and how often a colour is asked for. After the first
 * full drawing, edits go to the terrain first and the picture then redraws from it. The expected
 * pixels are worked out afresh from the terrain each time and compared as a whole. A last test
 * covers the mean colour itself.
 */
#include "meancolour.h"
#include "overviewpicture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

using core::OverviewPicture;
using core::TerrainEdit;
using core::TerrainMap;

// Textures 1..3 have a colour of their own; any other has no picture and is black.
std::uint32_t colourOfTexture(std::int16_t texture)
{
    static const std::map<std::int16_t, std::uint32_t> colours{{1, 0xFF110000u}, {2, 0xFF002200u}, {3, 0xFF000033u}};
    const auto found = colours.find(texture);
    return found == colours.end() ? core::opaqueBlack : found->second;
}

// The colours the overview of `terrain` must show, cell by cell, rows top to bottom.
std::vector<std::uint32_t> expectedColours(const TerrainMap& terrain)
{
    // The picture is limited to 0 to 1001 cells a side: a height of -4 gives no rows, a width of
    // 2000 gives 1001 columns.
    std::vector<std::uint32_t> colours;
    for (int y = 0; y < std::clamp(terrain.height, 0, 1001); ++y)
        for (int x = 0; x < std::clamp(terrain.width, 0, 1001); ++x)
            colours.push_back(colourOfTexture(terrain.cells(x, y)));
    return colours;
}

std::vector<std::uint32_t> shownColours(const OverviewPicture& picture)
{
    // The pixels lie row after row without gaps, the order in which expectedColours lists them.
    return {picture.pixels(), picture.pixels() + std::size_t(picture.width()) * std::size_t(picture.height())};
}

// Starts each test with a small terrain already drawn. The picture is declared after the counter
// its callback raises, so the counter is initialised before the picture is built.
struct OverviewFixture : testing::Test {
    OverviewFixture()
    {
        // A 3 × 2 terrain: 1 2 3 / 0 1 7.
        terrain.width = 3;
        terrain.height = 2;
        // The array is indexed by row first, the terrain's cells by column first.
        const std::int16_t numbers[2][3] = {{1, 2, 3}, {0, 1, 7}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                terrain.cells(x, y) = numbers[y][x];
        picture.draw(terrain);
    }

    TerrainMap terrain;
    int colourQuestions = 0;
    OverviewPicture picture{[this](std::int16_t texture) {
        ++colourQuestions;
        return colourOfTexture(texture);
    }};
};

TEST_F(OverviewFixture, ShowsEachCellOfTheRectangleInItsTexturesColour)
{
    EXPECT_EQ(picture.width(), 3);
    EXPECT_EQ(picture.height(), 2);
    EXPECT_EQ(shownColours(picture), expectedColours(terrain));
    // This cell holds texture 7, which has no picture.
    EXPECT_EQ(picture.pixel(2, 1), core::opaqueBlack);
    // Each texture's colour is asked for once: 1, 2, 3, 0 and 7.
    EXPECT_EQ(colourQuestions, 5);
}

// Runs each edit forward, back and forward again and compares the whole picture after each step.
TEST_F(OverviewFixture, FollowsEachKindOfEditItsUndoAndItsRedo)
{
    struct Case {
        const char* name;
        std::function<TerrainEdit(TerrainMap&)> edit;
    };
    // The rectangles are given as left, top, width and height. The paste covers columns 2 to 5 and
    // rows 1 to 4 of a 3 × 2 terrain, so only the cell (2, 1) shows. The last three sizes give a
    // picture without columns, one without rows, and one cut at the grid's edge.
    const std::vector<Case> cases{
        {"fill", [](TerrainMap& t) { return TerrainEdit::ofRectangle(t.cells, 1, 0, 2, 2, [](auto, auto) { return std::optional<std::int16_t>(2); }); }},
        {"block fill", [](TerrainMap& t) { return TerrainEdit::ofRectangle(t.cells, 0, 0, 2, 2, [](auto x, auto y) { return std::optional<std::int16_t>(std::int16_t(1 + x + y)); }); }},
        {"paste reaching beyond the rectangle", [](TerrainMap& t) { return TerrainEdit::ofRectangle(t.cells, 2, 1, 4, 4, [](auto, auto) { return std::optional<std::int16_t>(3); }); }},
        {"stroke", [](TerrainMap& t) {
             TerrainEdit stroke;
             stroke.setCell(t, 0, 1, 3);
             // The same cell is set twice: undo has to bring back the 0 from before the stroke,
             // and redo the 1.
             stroke.setCell(t, 0, 1, 1);
             stroke.setCell(t, 2, 0, 1);
             // This cell lies outside the 3 × 2 rectangle, so the picture must not try to draw it.
             stroke.setCell(t, 5, 5, 2);
             // The stroke changed the terrain while it was built. Undoing it lets the loop below
             // redo it from the start like the other edits.
             stroke.undo(t);
             return stroke;
         }},
        {"larger", [](TerrainMap& t) { return TerrainEdit::ofSize(t, 4, 3); }},
        {"smaller", [](TerrainMap& t) { return TerrainEdit::ofSize(t, 1, 2); }},
        {"empty", [](TerrainMap& t) { return TerrainEdit::ofSize(t, 0, 2); }},
        {"negative", [](TerrainMap& t) { return TerrainEdit::ofSize(t, 3, -4); }},
        {"beyond the grid", [](TerrainMap& t) { return TerrainEdit::ofSize(t, 2000, 1); }},
    };
    const TerrainMap start = terrain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        terrain = start;
        picture.draw(terrain);
        const TerrainEdit edit = c.edit(terrain);
        edit.redo(terrain);
        // The terrain must have changed before this call. update is called the same way after undo
        // and redo, so it has to take the colours from the terrain and not from a direction.
        picture.update(terrain, edit);
        EXPECT_EQ(picture.width(), std::clamp(terrain.width, 0, 1001));
        // Comparing the lists also checks the number of pixels, which covers the height.
        EXPECT_EQ(shownColours(picture), expectedColours(terrain));
        edit.undo(terrain);
        picture.update(terrain, edit);
        EXPECT_EQ(shownColours(picture), expectedColours(start));
        edit.redo(terrain);
        picture.update(terrain, edit);
        EXPECT_EQ(shownColours(picture), expectedColours(terrain));
    }
}

TEST_F(OverviewFixture, AnEditRedrawsOnlyItsCellsWithoutAskingForKnownColours)
{
    // The fill reaches over columns 1 to 5 of row 1, but the terrain ends at column 2, so a
    // rectangle of 2 × 1 is drawn. Texture 1 is already known, and the count stays at 5.
    const TerrainEdit fill = TerrainEdit::ofRectangle(terrain.cells, 1, 1, 5, 1, [](auto, auto) { return std::optional<std::int16_t>(1); });
    fill.redo(terrain);
    const TerrainEdit::Rectangle drawn = picture.update(terrain, fill);
    EXPECT_EQ(colourQuestions, 5);
    // Only the cells inside the terrain's rectangle are drawn.
    EXPECT_EQ(drawn.left, 1);
    EXPECT_EQ(drawn.top, 1);
    EXPECT_EQ(drawn.width, 2);
    EXPECT_EQ(drawn.height, 1);

    // The cell is changed without an edit, so the picture learns of it only through updateCell.
    // Column 3 is just outside the width of 3 and gives false.
    terrain.cells(0, 0) = 3;
    EXPECT_TRUE(picture.updateCell(terrain, 0, 0));
    EXPECT_FALSE(picture.updateCell(terrain, 3, 0));
    EXPECT_EQ(shownColours(picture), expectedColours(terrain));
    EXPECT_EQ(colourQuestions, 5);
}

TEST_F(OverviewFixture, ForgottenColoursAreAskedForAgain)
{
    // The five textures of the terrain are asked for a second time, 5 + 5 = 10.
    picture.forgetColours();
    picture.draw(terrain);
    EXPECT_EQ(colourQuestions, 10);
    EXPECT_EQ(shownColours(picture), expectedColours(terrain));
}

TEST(MeanColour, AveragesEachChannelRoundedAndIsBlackForNoPicture)
{
    core::Picture picture = core::makePicture(2, 1, 0xFF000000u);
    picture.setPixel(0, 0, 0x80FF1003u);
    picture.setPixel(1, 0, 0xFF000000u);
    // Red is 255 / 2 = 127.5, rounded up to 0x80, green is 16 / 2 = 8, and blue 3 / 2 = 1.5
    // becomes 2. The first pixel's alpha of 0x80 neither weighs its colour nor shows in the
    // result, which is opaque.
    EXPECT_EQ(core::meanColour(picture), 0xFF800802u);
    EXPECT_EQ(core::meanColour(core::Picture{}), core::opaqueBlack);
}

} // namespace
