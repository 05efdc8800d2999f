/*
 * Exercises the texture palette: which pictures it shows, how a click moves the single frame and
 * sets the number in Text1, and how closing resets both. The palette comes from the started main
 * window.
 */
#include "editorfixture.h"

#include <filesystem>

namespace {

using Form2Test = EditorTest;

int framedCells(const Form2& palette)
{
    int count = 0;
    for (int j = 0; j < palette.cells()->cellCount(); ++j)
        count += palette.cells()->cell(j).framed;
    return count;
}

TEST_F(Form2Test, ShowsTheTextureSetWithNothingFramed)
{
    // Removed before start(), because the pictures are loaded when the palette is first shown.
    std::filesystem::remove(settings.texturePicture(folder.path(), 5));
    start();
    const Form2& palette = *form->palette();
    EXPECT_EQ(palette.windowTitle(), "Terrain");
    EXPECT_EQ(palette.size(), QSize(522, 394));
    ASSERT_EQ(palette.cells()->cellCount(), 192);
    // Cell 37 is 2 * 16 + 5, hence column 5 of row 2.
    EXPECT_EQ(palette.cells()->cell(37).rect, QRect(5 * 32, 2 * 32, 33, 33));
    for (int j = 0; j < 192; ++j) {
        // Cells without a picture read as 0: the deleted texture 5 and cells 176 to 191, past the
        // last texture.
        const std::uint32_t expected = j == 5 || j >= 176 ? 0 : textureColour(j);
        EXPECT_EQ(paletteColour(j), expected) << "palette cell " << j;
    }
    EXPECT_EQ(palette.Text1(), "0");
    EXPECT_EQ(framedCells(palette), 0);
}

TEST_F(Form2Test, AClickFramesItsCellAndHandsOverItsNumber)
{
    start();
    Form2& palette = *form->palette();
    palette.selectCell(4);
    palette.selectCell(37);
    EXPECT_TRUE(palette.cells()->cell(37).framed);
    EXPECT_EQ(framedCells(palette), 1);
    EXPECT_EQ(palette.Text1(), "37");
    // Clicking the framed cell again must keep its frame, not switch it off.
    palette.selectCell(37);
    EXPECT_TRUE(palette.cells()->cell(37).framed);
    palette.selectCell(180);
    EXPECT_EQ(palette.Text1(), "180") << "a cell without a picture still selects its number";
}

TEST_F(Form2Test, ClosingDiscardsTheSelectionAndShowingReloads)
{
    start();
    Form2& palette = *form->palette();
    palette.selectCell(37);
    palette.close();
    EXPECT_EQ(palette.Text1(), "0");
    // Changed while the palette is closed, so the new colour can appear only if showing it reads
    // the files again.
    writeFlatPicture(settings.texturePicture(folder.path(), 3), 0xFF0000FFu);

    form->AfficherlesTextures();
    EXPECT_TRUE(palette.isVisible());
    EXPECT_EQ(framedCells(palette), 0);
    EXPECT_EQ(paletteColour(3), 0xFF0000FFu) << "the pictures are loaded afresh";
}

} // namespace
