#include "palettecut.h"

#include <gtest/gtest.h>

using namespace interchange;

namespace {

// A picture whose every pixel tells its place: 0xFF00XXYY.
core::Picture placesPicture(int width, int height)
{
    core::Picture picture = core::makePicture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, 0xFF000000u | std::uint32_t(x << 8) | std::uint32_t(y));
    return picture;
}

std::uint32_t place(int x, int y)
{
    return 0xFF000000u | std::uint32_t(x << 8) | std::uint32_t(y);
}

} // namespace

// 16 × 16 tiles from a margin of 2, a spacing of 1 between them: tile n is block
// (n % 2, n / 2), each source pixel drawn as 2 × 2.
TEST(PaletteCut, CutsEachTileAtItsPlaceAndScalesItToABlock)
{
    const core::Picture palette = paletteOf(placesPicture(35, 35), {2, 4, 16, 16, 2, 1});
    ASSERT_EQ(palette.width, 64);
    ASSERT_EQ(palette.height, 64);
    const struct {
        int x, y;
        std::uint32_t pixel;
    } cases[] = {
        {0, 0, place(2, 2)}, {1, 1, place(2, 2)}, {31, 31, place(17, 17)},
        {32, 0, place(19, 2)}, {63, 0, place(34, 2)},
        {32, 32, place(19, 19)}, {63, 63, place(34, 34)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(palette.pixel(c.x, c.y), c.pixel) << "(" << c.x << ", " << c.y << ")";

    // 24 pixels to a block of 32: a pixel of the tile for each 4 / 3 of the block.
    const core::Picture scaledDown = paletteOf(placesPicture(24, 24), {1, 1, 24, 24, 0, 0});
    EXPECT_EQ(scaledDown.pixel(31, 31), place(23, 23));
    EXPECT_EQ(scaledDown.pixel(4, 4), place(3, 3));
}

// At most the 16 × 16 blocks that codes name; tiles cut short by the picture's edge are
// black beyond it, and the last row's missing tiles black too.
TEST(PaletteCut, KeepsTheBlocksThatCodesNameAndBlackensWhatThePictureLacks)
{
    const core::Picture wide = paletteOf(placesPicture(640, 32), {20, 20, 32, 32, 0, 0});
    EXPECT_EQ(wide.width, 512);
    EXPECT_EQ(wide.height, 32);
    EXPECT_EQ(wide.pixel(511, 0), place(511, 0));

    const core::Picture short_ = paletteOf(placesPicture(50, 40), {2, 3, 32, 32, 0, 0});
    ASSERT_EQ(short_.width, 64);
    ASSERT_EQ(short_.height, 64);
    EXPECT_EQ(short_.pixel(49, 31), place(49, 31));
    EXPECT_EQ(short_.pixel(10, 39), place(10, 39));
    EXPECT_EQ(short_.pixel(50, 0), 0xFF000000u);
    EXPECT_EQ(short_.pixel(0, 40), 0xFF000000u);
    EXPECT_EQ(short_.pixel(32, 32), 0xFF000000u) << "the grid's fourth tile is not the tileset's";

    EXPECT_TRUE(paletteOf(placesPicture(8, 8), {0, 0, 32, 32, 0, 0}).isNull());
}
