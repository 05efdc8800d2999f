/*
 * Draws the trees, bushes, crops and other growing things into their places on the tile sheet.
 * drawPlantTiles() hands each drawing function an Area cut from the sheet, one tile or a block of
 * 2 × 2, and coordinates then count from that area's top-left corner. A drawing is built from back
 * to front: the ground first, then the shadow, then the plant, then small details, since later
 * pixels replace earlier ones. The ground comes from the textures in materials.h and the colours
 * mostly from the palette.
 */
#include "tilesheet.h"

#include "materials.h"
#include "palette.h"
#include "tiles.h"

#include <cmath>

namespace artgen {
namespace {

// Shared by the oak and both bushes. The ramp it reads is an inline variable defined earlier in
// this translation unit, through palette.h, so it is initialised before this constant.
const BlobStyle foliage{palette::leaves, palette::ink, 0.25, 161};

// Draws rows top to bottom inclusive. The sides and the foot get an ink outline but the top row
// does not, so callers cover it with a crown or, for the stump, a cut face.
void drawTrunk(Area area, int cx, int top, int bottom, int halfWidth)
{
    for (int y = top; y <= bottom; ++y) {
        // The foot widens in two steps: with bottom at 57, rows 55 and 56 gain 2 pixels on each
        // side and row 57 gains 3.
        const int flare = y > bottom - 3 ? bottom - y < 1 ? 3 : 2 : 0;
        for (int x = cx - halfWidth - flare; x <= cx + halfWidth + flare; ++x) {
            // Runs from 0 at the left edge to 1 at the right, so the brightness falls from 0.8 to
            // 0.05. The sum halfWidth + flare must not be zero.
            const double across = double(x - (cx - halfWidth - flare)) / (2 * (halfWidth + flare));
            // Adding y / 5 moves the furrows one column to the left every five rows, so the bark
            // looks slightly twisted.
            const bool furrow = (x + y / 5) % 3 == 0 && y < bottom - 1;
            Colour c = palette::wood.lit(0.8 - across * 0.75, x, y);
            if (furrow)
                c = shade(c, 0.8);
            if (x == cx - halfWidth - flare || x == cx + halfWidth + flare || y == bottom)
                c = palette::ink;
            area.set(x, y, c);
        }
    }
}

void drawOak(Area block)
{
    paint(block, grassGround());
    castShadow(block, 35, 55, 24, 7);
    // The trunk goes in before the crown, which then hides its open top.
    drawTrunk(block, 32, 36, 57, 4);
    drawBlob(block,
             {{32, 30, 19, 0}, {15, 33, 11, 1}, {49, 33, 11, 1}, {22, 42, 9, 2}, {42, 42, 9, 2},
              {21, 20, 12, 5}, {43, 20, 12, 5}, {32, 13, 11, 9}, {32, 30, 10, 12}, {20, 32, 7, 9}, {44, 32, 7, 9}},
             foliage);
}

void drawAppleTree(Area block)
{
    paint(block, grassGround());
    castShadow(block, 34, 55, 20, 6);
    drawTrunk(block, 32, 38, 57, 3);
    drawBlob(block,
             {{32, 30, 17, 0}, {18, 34, 10, 1}, {46, 34, 10, 1}, {24, 20, 11, 5}, {40, 20, 11, 5},
              {32, 14, 10, 8}, {32, 31, 9, 11}, {26, 40, 8, 3}, {38, 40, 8, 3}},
             {palette::leaves, palette::ink, 0.3, 162});
    // Top-left corners of the apples, in block pixels. Each apple is a 3 × 3 square with a light
    // pixel at the top left and a dark one at the bottom right, and must follow the crown to stay
    // visible.
    const int apples[][2] = {{22, 24}, {38, 16}, {44, 31}, {30, 36}, {17, 35}, {34, 26}, {26, 13}, {47, 23}};
    for (const auto& a : apples) {
        fillRect(block, a[0], a[1], 3, 3, palette::flowerRed);
        block.set(a[0], a[1], rgb(0xF49A8A));
        block.set(a[0] + 2, a[1] + 2, shade(palette::flowerRed, 0.6));
    }
}

void drawPine(Area block)
{
    paint(block, grassGround());
    castShadow(block, 35, 56, 18, 6);
    drawTrunk(block, 32, 48, 58, 3);
    struct Tier {
        int top;
        int bottom;
        int halfWidth;
    };
    // The tiers overlap in height, and each later one is painted over the one before it. Row 10 to
    // row 22, for example, belongs to both of the first two.
    const Tier tiers[] = {{2, 22, 12}, {10, 36, 18}, {20, 50, 24}};
    for (const Tier& tier : tiers)
        for (int y = tier.top; y <= tier.bottom; ++y) {
            const double t = double(y - tier.top) / (tier.bottom - tier.top);
            // The extra 1 keeps the tip three pixels wide at t = 0; the lowest tier ends with a
            // reach of 25, columns 7 to 57 of the 64.
            const int reach = int(tier.halfWidth * t + 1);
            for (int x = 32 - reach; x <= 32 + reach; ++x) {
                const double across = double(x - 32) / (reach + 0.5);
                // The lower edge of each tier is toothed.
                const bool tooth = y > tier.bottom - 4 && (std::abs(x - 32) % 6) >= 3 + (tier.bottom - y);
                // Gaps repeat every 6 columns and widen downwards: 1 pixel two rows above the
                // edge, 2 pixels one row above it and 3 on the last row. Skipped pixels keep
                // whatever was painted there before.
                if (tooth)
                    continue;
                Colour c = palette::pine.lit(0.7 - across * 0.45 - t * 0.25 + hash01(x, y, 171) * 0.2, x, y);
                if (std::abs(x - 32) == reach || y == tier.bottom)
                    c = palette::ink;
                block.set(x, y, c);
            }
        }
}

void drawBush(Area tile, bool roses)
{
    paint(tile, grassGround());
    castShadow(tile, 17, 25, 13, 4);
    drawBlob(tile, {{16, 18, 10, 0}, {9, 20, 7, 1}, {23, 20, 7, 1}, {12, 12, 7, 4}, {20, 12, 7, 4}}, foliage);
    // Both bush tiles share everything up to here, so the rose bush is the plain one with flowers
    // added.
    if (!roses)
        return;
    const int flowers[][2] = {{10, 11}, {19, 9}, {23, 17}, {14, 19}, {7, 19}, {18, 23}};
    for (const auto& f : flowers) {
        fillRect(tile, f[0], f[1], 2, 2, palette::flowerRed);
        tile.set(f[0], f[1], palette::flowerPink);
    }
}

void drawMushrooms(Area tile)
{
    paint(tile, grassGround());
    const int spots[][3] = {{10, 20, 5}, {20, 14, 4}, {22, 25, 3}};
    for (const auto& s : spots) {
        const int x = s[0], y = s[1], r = s[2];
        castShadow(tile, x + 1, y + 3, r + 1, 2);
        fillRect(tile, x - 1, y - 1, 3, r / 2 + 3, palette::flowerWhite);
        vLine(tile, x + 1, y - 1, y + r / 2 + 1, palette::plaster[2]);
        // The cap is the upper half of a flattened ellipse, because j counts double. With r = 5
        // the limit is 26, so the cap rises 3 rows above its base, and sums above 22 form the dark
        // rim. It is drawn after the stem and covers the stem's top row.
        for (int j = -r; j <= 0; ++j)
            for (int i = -r; i <= r; ++i) {
                if (i * i + j * j * 2 > r * r + 1)
                    continue;
                Colour c = (i * i + j * j * 2 > r * r - 3) ? shade(palette::flowerRed, 0.55) : palette::flowerRed;
                if ((i + j) % 3 == 0 && j < -1 && std::abs(i) < r - 1)
                    c = palette::flowerWhite;
                tile.set(x + i, y - 1 + j, c);
            }
    }
}

void drawVegetableBed(Area tile)
{
    paint(tile, soilTexture());
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k) {
            // Plants stand 8 pixels apart, and odd rows move 2 pixels to the right so the columns
            // do not line up.
            const int x = k * 8 + 4 + (row % 2) * 2, y = row * 8 + 4;
            tile.set(x, y, palette::grass[4]);
            tile.set(x - 1, y - 1, palette::grass[3]);
            tile.set(x + 1, y - 1, palette::grass[3]);
            tile.set(x - 2, y - 2, palette::grass[2]);
            tile.set(x + 2, y - 2, palette::grass[2]);
            tile.set(x, y + 1, palette::grass[1]);
        }
}

void drawCabbages(Area tile)
{
    paint(tile, soilTexture());
    // The grass ramp moved down by one step, with a paler green added as the highlight.
    const BlobStyle cabbage{{{palette::grass[1], palette::grass[2], palette::grass[3], palette::grass[4], rgb(0xD4E49A)}}, palette::leaves[0], 0.2, 181};
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 2; ++k) {
            const double x = k * 16 + 8 + row * 2, y = row * 16 + 9;
            drawBlob(tile, {{x, y, 5.5, 0}, {x - 3, y + 1, 3.5, 1}, {x + 3, y + 1, 3.5, 1}, {x, y - 1, 3, 4}}, cabbage);
        }
}

void drawPumpkins(Area tile)
{
    paint(tile, grassGround());
    const BlobStyle pumpkin{{{rgb(0x7A3418), rgb(0xB2531C), rgb(0xD87424), rgb(0xEE9A3C), rgb(0xF8C870)}}, palette::ink, 0.1, 182};
    const double spots[][2] = {{10, 11}, {23, 17}, {11, 25}};
    for (const auto& s : spots) {
        castShadow(tile, s[0] + 1, s[1] + 4, 7, 2.5);
        drawBlob(tile, {{s[0] - 3, s[1], 4.5, 0}, {s[0] + 3, s[1], 4.5, 0}, {s[0], s[1], 5, 1}}, pumpkin);
        fillRect(tile, int(s[0]), int(s[1]) - 6, 2, 2, palette::grass[1]);
    }
    // The vine waves between rows 17 and 19. It is drawn last, so it runs across the pumpkin
    // centred at row 17.
    for (int x = 6; x < 28; ++x)
        tile.set(x, 18 + int(std::lround(std::sin(x * 0.6) * 1.5)), palette::grass[1]);
}

void drawStump(Area tile)
{
    paint(tile, grassGround());
    castShadow(tile, 18, 24, 12, 4);
    drawTrunk(tile, 16, 14, 25, 8);
    // The cut face is an ellipse of radii 11.5 and 5 around column 16, measured at pixel centres.
    // It covers the trunk's open top.
    for (int y = 8; y <= 18; ++y)
        for (int x = 4; x <= 28; ++x) {
            const double dx = (x + 0.5 - 16.5) / 11.5, dy = (y + 0.5 - 13) / 5.0;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > 1)
                continue;
            // Rings change colour at each quarter of the radius: d = 0.2 gives 0, light, and d =
            // 0.3 gives 1, dark. Beyond 0.86 the bark replaces them.
            Colour c = int(d * 4) % 2 == 0 ? palette::sand[2] : palette::sand[1];
            if (d > 0.86)
                c = palette::wood[1];
            tile.set(x, y, c);
        }
}

} // namespace

void drawPlantTiles(core::Picture& sheet)
{
    drawOak(tileArea(sheet, oakTopLeft, 2, 2));
    drawAppleTree(tileArea(sheet, appleTopLeft, 2, 2));
    drawPine(tileArea(sheet, pineTopLeft, 2, 2));
    drawBush(tileArea(sheet, bush), false);
    drawBush(tileArea(sheet, roseBush), true);
    drawMushrooms(tileArea(sheet, mushrooms));
    drawVegetableBed(tileArea(sheet, vegetableBed));
    drawCabbages(tileArea(sheet, cabbages));
    drawPumpkins(tileArea(sheet, pumpkins));
    drawStump(tileArea(sheet, stump));
}

} // namespace artgen
