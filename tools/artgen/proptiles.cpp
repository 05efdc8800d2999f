/*
 * Draws the built and placed things of the sheet: fences, signpost, well, lamp, rock, containers,
 * furniture and stacks. drawPropTiles() cuts an Area for each tile and passes it on, and later
 * pixels replace earlier ones, so ground, shadow and object follow in that order. Most functions
 * lay their own ground, grass outdoors and floorboards for the chest, table and bookshelf.
 * drawCrateAt() and drawBarrelAt() do not, because a tile may hold two of them; their caller
 * paints the ground once beforehand. drawBeam() is the shared building block for posts, rails,
 * legs and boards.
 */
#include "tilesheet.h"

#include "materials.h"
#include "palette.h"
#include "tiles.h"

#include <cmath>

namespace artgen {
namespace {

// A wooden block lit from the left: light, body and dark columns, outlined in ink.
void drawBeam(Area area, int x, int y, int w, int h)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const bool edge = i == x || i == x + w - 1 || j == y || j == y + h - 1;
            // The light column is tested before the dark one. In a beam 3 pixels wide both fall on
            // the middle column, which therefore turns out light, as on the posts of the well.
            const Colour c = i == x + 1 ? palette::wood[4] : i == x + w - 2 ? palette::wood[1] : palette::wood[3];
            // Ink takes precedence over the light row, and that row over the columns, so the
            // outline stays closed.
            area.set(i, j, edge ? palette::ink : j == y + 1 ? palette::wood[4] : c);
        }
}

// Fence posts stand at the centre of the tile; rails run to every joined side, so the
// corner, straight and end tiles of a fence all meet.
void drawFence(Area tile, Sides sides, bool gate)
{
    paint(tile, grassGround());
    if (sides.east || sides.west) {
        // A rail with no neighbour on one side ends at column 16, behind the centre post that is
        // drawn later.
        const int from = sides.west ? 0 : 16, to = sides.east ? 31 : 16;
        castShadow(tile, (from + to) / 2.0 + 1, 23, (to - from) / 2.0 + 2, 1.6, 0.75);
        if (!gate)
            for (int rail : {10, 16})
                drawBeam(tile, from - (sides.west ? 1 : 0), rail, to - from + 1 + (sides.west ? 1 : 0) + (sides.east ? 1 : 0), 4);
    }
    if (sides.north || sides.south) {
        // Here the rail itself starts at -1 or ends at 32 on a joined side, for the same reason as
        // the level rails.
        const int from = sides.north ? -1 : 14, to = sides.south ? 32 : 20;
        castShadow(tile, 19, (from + to) / 2.0, 2, (to - from) / 2.0, 0.75);
        drawBeam(tile, 14, from, 5, to - from + 1);
    }
    if (gate) {
        // Six pickets start at columns 5, 9, 13, 17, 21 and 25. The last one reaches column 28,
        // where the right-hand post, drawn afterwards, covers it.
        for (int x = 5; x < 27; x += 4)
            drawBeam(tile, x, 9, 4, 12);
        drawBeam(tile, 5, 12, 22, 3);
        fillRect(tile, 24, 15, 2, 2, palette::stone[1]);
        for (int post : {0, 28}) {
            castShadow(tile, post + 3, 22, 4, 1.8);
            drawBeam(tile, post, 5, 4, 18);
        }
        // A gate has its own two posts at the tile's edges and so leaves out the centre post.
        return;
    }
    castShadow(tile, 18, 22, 5, 2);
    drawBeam(tile, 13, 6, 7, 17);
    hLine(tile, 14, 18, 7, palette::wood[4]);
}

void drawFences(core::Picture& sheet)
{
    struct FenceTile {
        Tile tile;
        Sides sides;
    };
    // Sides are given in the order north, east, south, west, and tell where a rail leaves the
    // tile, not where the tile stands. The north-west corner therefore joins east and south.
    // Opposite straight pieces, such as west and east, have equal sides and get the same picture.
    const FenceTile fences[] = {
        {fenceNorthWest, {false, true, true, false}}, {fenceNorth, {false, true, false, true}},
        {fenceNorthEast, {false, false, true, true}}, {fenceWest, {true, false, true, false}},
        {fenceEast, {true, false, true, false}},      {fenceSouthWest, {true, true, false, false}},
        {fenceSouth, {false, true, false, true}},     {fenceSouthEast, {true, false, false, true}},
        {fencePost, {}},
    };
    for (const FenceTile& fence : fences)
        drawFence(tileArea(sheet, fence.tile), fence.sides, false);
    drawFence(tileArea(sheet, fenceGate), {false, true, false, true}, true);
}

void drawSignpost(Area tile)
{
    paint(tile, grassGround());
    castShadow(tile, 18, 28, 8, 2.5);
    drawBeam(tile, 14, 14, 4, 15);
    for (int y = 4; y < 18; ++y)
        for (int x = 4; x < 28; ++x) {
            const bool edge = x == 4 || x == 27 || y == 4 || y == 17;
            const Colour c = y % 4 == 0 ? palette::wood[2] : palette::wood.lit(0.75 - (y - 4) * 0.03, x, y);
            tile.set(x, y, edge ? palette::ink : c);
        }
    // Each entry holds first column, row, last column; the call below reorders them for hLine().
    const int words[][3] = {{7, 8, 9}, {18, 8, 24}, {7, 12, 13}, {16, 12, 22}};
    for (const auto& w : words)
        hLine(tile, w[0], w[2], w[1], palette::wood[0]);
    hLine(tile, 5, 26, 18, shade(palette::grass[2], 0.6));
}

void drawWell(Area tile)
{
    paint(tile, grassGround());
    castShadow(tile, 18, 27, 14, 4);
    const double cx = 16, cy = 16, rx = 12.5, ry = 8;
    // The stone shaft seen from the front, then its rim and the dark water inside.
    for (int y = int(cy); y < 29; ++y)
        for (int x = 3; x < 29; ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            if (std::abs(dx) > 1)
                continue;
            // The foot of the shaft follows the front half of the rim's ellipse, moved 7 rows
            // down. The test on dx has to come first, since the square root needs 1 - dx * dx not
            // to be negative.
            const double lower = cy + 7 + ry * std::sqrt(1 - dx * dx);
            if (y > lower)
                continue;
            // Courses are 4 rows high with mortar on the last row. Upright joints come every 7
            // columns and move by 3 from one course to the next, so they do not stand above each
            // other.
            const int course = (y - int(cy)) / 4;
            const bool mortar = (y - int(cy)) % 4 == 3 || (x + course * 3) % 7 == 0;
            Colour c = mortar ? palette::stone[1] : palette::stone.lit(0.7 - dx * 0.35, x, y);
            if (y + 1 > lower || std::abs(dx) > 0.94)
                c = palette::ink;
            tile.set(x, y, c);
        }
    for (int y = 4; y < 28; ++y)
        for (int x = 2; x < 30; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            // From here d is the distance from the centre relative to the rim: ink up to 1.05,
            // stones from 0.95 down to 0.62, a thin inner ink line to 0.55, then water.
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.05)
                continue;
            Colour c;
            if (d > 0.95)
                c = palette::ink;
            else if (d > 0.62)
                c = (int(std::atan2(dy, dx) * 4) % 2) ? palette::stone[3] : palette::stone[4];
            else if (d > 0.55)
                c = palette::ink;
            else
                c = dy < -0.1 ? palette::water[0] : palette::water.lit(0.1 + dy * 0.6, x, y);
            tile.set(x, y, c);
        }
    drawBeam(tile, 2, 2, 3, 17);
    drawBeam(tile, 27, 2, 3, 17);
    // The crossbeam follows the posts to cover their tops; likewise the bucket below covers the
    // end of the rope.
    drawBeam(tile, 1, 1, 30, 3);
    vLine(tile, 16, 4, 13, palette::sand[1]);
    fillRect(tile, 14, 13, 5, 4, palette::wood[2]);
    outlineRect(tile, 14, 13, 5, 4, palette::ink);
}

void drawLampPost(Area tile)
{
    paint(tile, grassGround());
    // The glow tints pixels already in the tile, so it needs the grass first, and it comes before
    // the post so that the metal keeps its own colours.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double d = std::hypot(x - 16, (y - 8) * 1.1);
            // Within 10 pixels of the lamp each pixel is tinted. From 10 to 13 only those where
            // bayer() is positive are, which frays the edge; column 27 on row 8, at distance 11,
            // is in that zone.
            if (d < 13 && (d < 10 || bayer(x, y) > 0))
                tile.set(x, y, mix(tile.get(x, y), palette::lampLight, 0.22));
        }
    castShadow(tile, 18, 29, 6, 2);
    fillRect(tile, 15, 12, 3, 17, palette::stone[1]);
    vLine(tile, 15, 12, 28, palette::stone[2]);
    fillRect(tile, 13, 27, 7, 3, palette::stone[0]);
    fillRect(tile, 12, 4, 9, 9, palette::stone[0]);
    // The lantern is nested: a stone case of 9 × 9, the glass one pixel inside it, a white core,
    // and then a bar down the middle.
    fillRect(tile, 13, 5, 7, 7, palette::lampLight);
    fillRect(tile, 14, 6, 3, 3, palette::flowerWhite);
    vLine(tile, 16, 5, 11, palette::stone[0]);
    hLine(tile, 11, 21, 3, palette::stone[0]);
    hLine(tile, 13, 19, 2, palette::stone[1]);
}

void drawRock(Area tile)
{
    paint(tile, grassGround());
    castShadow(tile, 18, 24, 13, 4.5);
    drawBlob(tile, {{16, 19, 10, 0}, {10, 21, 7, 0}, {22, 21, 7, 0}, {14, 14, 6, 2}}, {palette::stone, palette::ink, 0.15, 261});
    tile.set(13, 12, palette::stone[4]);
    hLine(tile, 19, 22, 18, palette::stone[1]);
}

// A crate in three-quarter view: a lid strip on top of a braced front.
void drawCrateAt(Area area, int x, int y, int w, int h)
{
    castShadow(area, x + w / 2.0 + 2, y + h, w / 2.0 + 2, 2.5);
    // The lid takes a quarter of the height, rounded down: 5 rows for a height of 20, 3 for 14.
    // The ink line at y + lid parts it from the front.
    const int lid = h / 4;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const bool edge = i == x || i == x + w - 1 || j == y || j == y + h - 1 || j == y + lid;
            const bool frame = i < x + 3 || i > x + w - 4 || j < y + lid + 3 || j > y + h - 4;
            // The brace runs down from the front's top left to its bottom right and is three
            // pixels wide on each row. For a crate of 22 × 20 it goes from offset 2 on row 7 to
            // offset 19 on row 17. Multiplying before dividing keeps the integer slope accurate,
            // and max() avoids a division by zero for a very low crate.
            const bool brace = std::abs((i - x - 2) - (j - y - lid - 2) * (w - 5) / std::max(1, h - lid - 5)) < 2;
            Colour c = j < y + lid ? palette::wood[4] : frame || brace ? palette::wood[3] : palette::wood[1];
            // Dark gaps between the planks. The rows of the lid count as frame, so they get none.
            if (!frame && !brace && j < y + h - 1 && (i - x) % 4 == 0)
                c = palette::wood[0];
            area.set(i, j, edge ? palette::ink : c);
        }
}

void drawBarrelAt(Area area, int cx, int top, int radius, int height)
{
    castShadow(area, cx + 2, top + height + 1, radius + 2, 2.5);
    for (int y = top; y <= top + height; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const double dx = (x + 0.5 - cx) / radius;
            // The half-width is full at mid-height and shrinks to 0.88 of the radius at the top
            // and the foot, which gives the barrel its belly.
            const double bulge = 1 - 0.12 * std::pow((y - top - height / 2.0) / (height / 2.0), 2);
            if (std::abs(dx) > bulge)
                continue;
            const bool hoop = y == top + 3 || y == top + 4 || y == top + height - 4 || y == top + height - 3;
            Colour c = hoop ? palette::stone.lit(0.7 - dx * 0.5, x, y) : palette::wood.lit(0.62 - dx * 0.45, x, y);
            // Adding radius makes the offset start at 0 on the left, so the remainder is never
            // negative.
            if (!hoop && (x - cx + radius) % 4 == 0)
                c = shade(c, 0.8);
            // The outline is about 1.2 pixels wide whatever the radius, because dx is measured in
            // radii.
            if (std::abs(dx) > bulge - 1.2 / radius || y == top + height)
                c = palette::ink;
            area.set(x, y, c);
        }
    // The lid is painted over the top of the body. Its ellipse ends on row top + 2, just above the
    // first hoop. Here d is a squared distance, so the limit 0.7 lies at about 0.84 of the way
    // out.
    for (int y = top - 3; y <= top + 3; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const double dx = (x + 0.5 - cx) / radius, dy = (y + 0.5 - top) / 3.2;
            const double d = dx * dx + dy * dy;
            if (d > 1)
                continue;
            area.set(x, y, d > 0.7 ? palette::ink : d > 0.45 ? palette::wood[1] : palette::wood[3]);
        }
}

void drawChest(Area tile)
{
    paint(tile, floorGround());
    castShadow(tile, 18, 27, 13, 2.5);
    for (int y = 7; y < 27; ++y)
        for (int x = 4; x < 28; ++x) {
            // Row 14 is the seam between lid and front. The lock, drawn afterwards, sits across
            // it.
            const bool edge = x == 4 || x == 27 || y == 7 || y == 26 || y == 14;
            const bool band = x == 8 || x == 9 || x == 22 || x == 23;
            Colour c = y < 14 ? palette::wood.lit(0.85 - (y - 7) * 0.06, x, y) : palette::wood.lit(0.5, x, y);
            if (band)
                c = palette::gold[y < 14 ? 3 : 2];
            tile.set(x, y, edge ? palette::ink : c);
        }
    fillRect(tile, 14, 13, 4, 5, palette::gold[3]);
    outlineRect(tile, 14, 13, 4, 5, palette::ink);
    tile.set(15, 15, palette::ink);
}

void drawTable(Area tile)
{
    paint(tile, floorGround());
    castShadow(tile, 18, 25, 14, 4);
    // The legs start at row 18 and the table top, painted next, covers their first two rows.
    drawBeam(tile, 5, 18, 3, 10);
    drawBeam(tile, 24, 18, 3, 10);
    for (int y = 6; y < 20; ++y)
        for (int x = 3; x < 29; ++x) {
            const bool edge = x == 3 || x == 28 || y == 6 || y == 19;
            // x / 4 gives four neighbouring pixels the same random value, which makes short level
            // streaks of grain.
            Colour c = y > 16 ? palette::wood[1] : palette::wood.lit(0.75 + hash01(x / 4, y, 271) * 0.15, x, y);
            tile.set(x, y, edge ? palette::ink : c);
        }
    fillRect(tile, 18, 7, 6, 6, palette::plaster[4]);
    outlineRect(tile, 18, 7, 6, 6, palette::plaster[1]);
    fillRect(tile, 8, 8, 3, 5, palette::glass[3]);
    outlineRect(tile, 8, 8, 3, 5, palette::ink);
}

void drawBookshelf(Area tile)
{
    paint(tile, floorGround());
    const Colour spines[] = {palette::carpet[2], palette::glass[2], palette::leaves[3], palette::gold[2], palette::flowerViolet, palette::plaster[3]};
    for (int y = 1; y < 30; ++y)
        for (int x = 2; x < 30; ++x) {
            // Each shelf takes 9 rows, 7 for books and 2 for the board: books on rows 3 to 9,
            // board on 10 and 11. The test y < 3 comes first and deals with the rows where y - 3
            // is negative.
            const bool frame = x < 4 || x > 27 || y < 3 || (y - 3) % 9 >= 7;
            Colour c;
            if (frame)
                c = palette::wood[x < 4 ? 3 : 2];
            else {
                const int shelf = (y - 3) / 9;
                // A book is two coloured columns and one ink column. Its number, not the pixel,
                // goes into the hash, so all its pixels agree on height and colour.
                const int book = (x - 4) / 3 + shelf * 5;
                const int bookTop = 3 + shelf * 9 + int(hash(book, 0, 281) % 3u);
                // The 6 must match the number of entries in spines.
                c = y < bookTop ? palette::wood[0] : (x - 4) % 3 == 2 ? palette::ink : spines[hash(book, 1, 281) % 6u];
                if (y == bookTop + 2 && (x - 4) % 3 != 2)
                    c = palette::gold[3];
            }
            const bool edge = x == 2 || x == 29 || y == 1 || y == 29;
            tile.set(x, y, edge ? palette::ink : c);
        }
    hLine(tile, 2, 29, 30, shade(palette::wood[2], 0.6));
    hLine(tile, 2, 29, 31, shade(palette::wood[2], 0.75));
}

void drawHayBale(Area tile)
{
    paint(tile, grassGround());
    castShadow(tile, 18, 26, 14, 3.5);
    for (int y = 6; y < 27; ++y)
        for (int x = 3; x < 29; ++x) {
            const bool top = y < 12;
            const bool edge = x == 3 || x == 28 || y == 6 || y == 26 || y == 12;
            const bool twine = x == 10 || x == 21;
            // The random part moves the brightness by -0.1 to 0.15, and y / 2 makes each straw
            // mark two rows high.
            Colour c = palette::thatch.lit((top ? 0.8 : 0.5) + hash01(x, y / 2, 291) * 0.25 - 0.1, x, y);
            if (twine)
                c = palette::wood[1];
            tile.set(x, y, edge ? palette::ink : c);
        }
}

void drawWoodpile(Area tile)
{
    paint(tile, grassGround());
    castShadow(tile, 18, 27, 14, 3);
    // Centres of the logs, bottom row first, so that the upper logs lie over the lower ones.
    const int logs[][2] = {{8, 23}, {16, 23}, {24, 23}, {12, 16}, {20, 16}, {16, 9}};
    for (const auto& log : logs)
        for (int y = log[1] - 4; y <= log[1] + 4; ++y)
            for (int x = log[0] - 4; x <= log[0] + 4; ++x) {
                const double d = std::hypot(x + 0.5 - log[0] - 0.5, y + 0.5 - log[1] - 0.5);
                if (d > 4.3)
                    continue;
                const Colour c = d > 3.4 ? palette::ink : d > 2.5 ? palette::wood[2] : int(d * 1.6) % 2 ? palette::sand[1] : palette::sand[2];
                tile.set(x, y, c);
            }
}

} // namespace

void drawPropTiles(core::Picture& sheet)
{
    drawFences(sheet);
    drawSignpost(tileArea(sheet, signpost));
    drawWell(tileArea(sheet, well));
    drawLampPost(tileArea(sheet, lampPost));
    drawRock(tileArea(sheet, rock));

    paint(tileArea(sheet, crate), grassGround());
    drawCrateAt(tileArea(sheet, crate), 5, 6, 22, 20);
    paint(tileArea(sheet, crates), grassGround());
    // The second crate, and below the second barrel, stands nearer the viewer and overlaps the
    // first, so it must be drawn after it.
    drawCrateAt(tileArea(sheet, crates), 2, 3, 15, 14);
    drawCrateAt(tileArea(sheet, crates), 13, 13, 17, 16);
    paint(tileArea(sheet, barrel), grassGround());
    drawBarrelAt(tileArea(sheet, barrel), 16, 8, 9, 19);
    paint(tileArea(sheet, barrels), grassGround());
    drawBarrelAt(tileArea(sheet, barrels), 9, 6, 7, 15);
    drawBarrelAt(tileArea(sheet, barrels), 22, 12, 7, 15);

    drawChest(tileArea(sheet, chest));
    drawTable(tileArea(sheet, table));
    drawBookshelf(tileArea(sheet, bookshelf));
    drawHayBale(tileArea(sheet, hayBale));
    drawWoodpile(tileArea(sheet, woodpile));
}

} // namespace artgen
