/*
 * Checks the mapping between terrain cells and overview pixels, and the picture shrunk with it.
 * OverviewScale answers which pixels a cell lies on and which cell a pixel shows, and these
 * answers must agree in both directions. ShrunkPicture uses such a scale to average the cells
 * under each pixel, first for the whole picture and then, through update, for a changed rectangle.
 */
#include "meancolour.h"
#include "overviewscale.h"
#include "shrunkpicture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using core::OverviewScale;
using core::ShrunkPicture;

// Every pixel shows a cell that lies on it, and every cell is on the pixels that say so,
// at scales below, at and above one pixel a cell, whole or not.
TEST(OverviewScale, PixelsAndCellsAgree)
{
    for (const double scale : {320.0 / 1001, 0.3, 1.0 / 3, 0.5, 0.999, 1.0, 1.25, 2.7, 8.0}) {
        SCOPED_TRACE(scale);
        const OverviewScale at(scale);
        const int cells = 1001;
        const int pixels = at.pixels(cells);
        // Below one pixel a cell, the pixel of the last cell counts even when cells fill it only
        // in part. From one upwards a part of a pixel is dropped: 1001 × 1.25 = 1251.25 gives
        // 1251.
        EXPECT_EQ(pixels, scale < 1 ? at.firstPixel(cells - 1) + 1 : int(cells * scale));
        for (int pixel = 0; pixel < pixels; ++pixel) {
            const int cell = at.cellAt(pixel, cells);
            ASSERT_LE(at.firstPixel(cell), pixel) << pixel;
            ASSERT_GE(at.lastPixel(cell), pixel) << pixel;
        }
        for (int cell = 0; cell < cells; ++cell) {
            // firstCellFrom undoes firstPixel: starting at a cell's first pixel it must not skip
            // the cell, and starting one pixel later it must already be past it.
            ASSERT_LE(at.firstCellFrom(at.firstPixel(cell)), cell) << cell;
            ASSERT_GT(at.firstCellFrom(at.firstPixel(cell) + 1), cell) << cell;
        }
        EXPECT_EQ(at.cellAt(-5, cells), 0) << "before the row";
        EXPECT_EQ(at.cellAt(pixels + 5, cells), cells - 1) << "beyond it";
    }
    // The middle of 4 and 7 is 5.5, rounded down to 5.
    EXPECT_EQ(OverviewScale(0.25).cellAt(1, 100), 5) << "the middle of cells 4 to 7";
}

// A 5 × 3 picture at half a pixel a cell: pixels of 2 × 2 cells, the last column and row
// of one cell.
struct ShrunkFixture : testing::Test {
    // The body runs after `cells` below has been filled, so the picture is complete when it is
    // shrunk.
    ShrunkFixture() { shrunk.shrink(cells.data(), 5, 3, OverviewScale(0.5)); }

    std::vector<std::uint32_t> cells{
        0xFF000000u, 0xFF0000FFu, 0xFF101010u, 0xFF101010u, 0xFF00FF00u,
        0xFF000000u, 0xFF0000FFu, 0xFF101010u, 0xFF101010u, 0xFF00FF00u,
        0xFFFF0000u, 0xFFFF0000u, 0xFF000000u, 0xFF030000u, 0xFFFFFFFFu,
    };
    ShrunkPicture shrunk;
};

TEST_F(ShrunkFixture, EachPixelIsTheMeanOfItsCells)
{
    ASSERT_EQ(shrunk.width(), 3);
    ASSERT_EQ(shrunk.height(), 2);
    // Means are taken for each colour channel and rounded to the nearest, halves upwards: two
    // blues of 255 among four cells give 127.5, so 0x80, and 0 and 3 in the bottom row give 1.5,
    // so 2.
    const std::vector<std::uint32_t> expected{
        0xFF000080u, 0xFF101010u, 0xFF00FF00u,
        0xFFFF0000u, 0xFF020000u, 0xFFFFFFFFu,
    };
    EXPECT_EQ(std::vector<std::uint32_t>(shrunk.pixels(), shrunk.pixels() + 6), expected);
}

TEST_F(ShrunkFixture, AChangeShrinksAgainOnlyThePixelsOverIt)
{
    cells[1 * 5 + 3] = 0xFF505050u;
    // The cell at column 3, row 1 lies under pixel (1, 0). Three cells of 0x10 and one of 0x50
    // have the mean 0x20.
    const core::TerrainEdit::Rectangle drawn = shrunk.update(cells.data(), {3, 1, 1, 1});
    EXPECT_EQ(drawn.left, 1);
    EXPECT_EQ(drawn.top, 0);
    EXPECT_EQ(drawn.width, 1);
    EXPECT_EQ(drawn.height, 1);
    EXPECT_EQ(shrunk.pixel(1, 0), 0xFF202020u);

    cells[2 * 5 + 4] = 0xFF000000u;
    cells[0] = 0xFF0000FFu;
    // The rectangle reaches past the picture on all sides and must be clipped. Three blues of 255
    // among four cells then give 191.25, so 0xBF.
    const core::TerrainEdit::Rectangle all = shrunk.update(cells.data(), {-3, -3, 20, 20});
    EXPECT_EQ(all.width, 3) << "as far as the picture goes";
    EXPECT_EQ(all.height, 2);
    EXPECT_EQ(shrunk.pixel(0, 0), 0xFF0000BFu);
    EXPECT_EQ(shrunk.pixel(2, 1), 0xFF000000u);
    // Columns run from 0 to 4, so a rectangle that starts at column 5 touches nothing.
    EXPECT_EQ(shrunk.update(cells.data(), {5, 0, 2, 2}).width, 0) << "beside the picture";
}

} // namespace
