/*
 * Draws the building tiles of a sheet pixel by pixel: roofs, house fronts, a room, a carpet and
 * stairs. drawBuildingTiles hands each routine an area of the sheet, either one tile of 32 × 32
 * pixels or a block of three by three. Coordinates start at 0 within that area. Walls and floors
 * go down first and fill their area, and windows, doors and shadows are painted over them, so the
 * order of calls matters. Patterns are worked out from the coordinates and fixed numbers; those of
 * the roofs largely repeat every 32 pixels so that tiles join.
 */
#include "tilesheet.h"

#include "materials.h"
#include "palette.h"
#include "tiles.h"

#include <cmath>

namespace artgen {
namespace {

// The material of a wall. Plaster and planks get a stone footing in drawFacade, while stone needs
// none.
enum class Facade { plaster, planks, stone };

// Gives the bare material at a pixel, without eave, footing or corner, so that drawRoom can use it
// for its wall face too.
Colour facadePixel(Facade facade, int x, int y)
{
    switch (facade) {
    case Facade::plaster:
        return palette::plaster.lit(0.62 + tileNoise(x, y, 4, 201) * 0.25, x, y);
    case Facade::planks: {
        // Planks are five rows high from row 4, the fifth being the dark joint: rows 8, 13, 18 and
        // so on. Rows 0 to 3 fall into plank 0, because the division rounds towards zero.
        const int plank = (y - 4) / 5;
        if ((y - 4) % 5 == 4)
            return palette::wood[0];
        // The noise is taken at one height per plank, so the grain runs along the plank and
        // changes from one to the next.
        const double grain = tileNoise(x, plank * 8, 8, 202) * 0.3 + hash01(x / 3, plank, 203) * 0.1;
        return palette::wood.lit(0.38 + grain, x, y);
    }
    case Facade::stone: {
        const int course = y / 6;
        // Odd courses are shifted by six pixels for a staggered bond. The & 31 wraps the shift
        // within the tile, so the stones continue across its side edges.
        const int shifted = (x + (course % 2) * 6) & 31;
        if (y % 6 == 5 || shifted % 8 == 7)
            return palette::stone[1];
        const double tone = hash01(shifted / 8, course, 204) * 0.25;
        // The first row of each course is lighter, as an edge that catches the light.
        return palette::stone.lit((y % 6 == 0 ? 0.72 : 0.5) + tone, x, y);
    }
    }
    // The named materials have all returned by now; this only gives the function a result for
    // other values.
    return palette::ink;
}

// A front wall tile: the material, the eave's shadow at the top, a stone footing and,
// on the end tiles, a corner post or quoins.
void drawFacade(Area tile, Facade facade, bool leftEnd, bool rightEnd, bool eave = true)
{
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            Colour c = facadePixel(facade, x, y);
            // The footing has a dark line at row 27 and two courses below it. Joints are at x = 0,
            // 8, 16 in rows 28 and 29, and at x = 4, 12, 20 in rows 30 and 31.
            if (y >= 27 && facade != Facade::stone)
                c = (y == 27 || (x + (y > 29 ? 4 : 0)) % 8 == 0) ? palette::stone[1] : palette::stone.lit(0.55 + hash01(x / 8, y / 3, 205) * 0.2, x, y);
            if (eave && y == 0)
                c = palette::ink;
            else if (eave && y < 4)
                c = shade(c, 0.62);
            tile.set(x, y, c);
        }
    // The corners come after the whole wall because they replace its pixels, footing included.
    for (int side = 0; side < 2; ++side) {
        if (!(side == 0 ? leftEnd : rightEnd))
            continue;
        for (int y = 1; y < 32; ++y)
            for (int k = 0; k < 4; ++k) {
                // The right end mirrors the left: k = 0 is the outermost column, x = 0 or x = 31.
                const int x = side == 0 ? k : 31 - k;
                Colour c;
                if (facade == Facade::stone) {
                    // Quoins change every eight rows between wide and narrow; a narrow one is
                    // darker in its innermost column.
                    const bool wide = (y / 8) % 2 == 0;
                    c = k == 0 ? palette::ink : (y % 8 == 7 ? palette::stone[1] : palette::stone[wide || k < 3 ? 3 : 2]);
                } else {
                    c = k == 0 ? palette::ink : k == 3 ? palette::wood[0] : palette::wood[k == 1 ? 3 : 2];
                }
                // The corner has overwritten the eave's shadow, so it is darkened again here. Row
                // 0 stays as the wall pass left it.
                tile.set(x, y, eave && y < 4 ? shade(c, 0.62) : c);
            }
    }
}

void drawWindow(Area tile, bool arched, bool flowerBox)
{
    const int left = 9, right = 22, top = 8, bottom = 20;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            // The middle lies between columns 15 and 16. The arch is a circle of radius 6.8 about
            // it: at the corner (9, 8) both distances are 6.5, and 84.5 is more than 46.24, so the
            // wall shows there.
            const double dx = x - 15.5, dy = y - (top + 6.5);
            if (arched && dy < 0 && dx * dx + dy * dy > 6.8 * 6.8)
                continue;
            // An arched window has its outline in the ring between the radii 5.6 and 6.8, a square
            // one along row 8.
            const bool edge = x == left || x == right || y == bottom || (arched ? dy < 0 && dx * dx + dy * dy > 5.6 * 5.6 : y == top);
            const bool frame = x == left + 1 || x == right - 1 || y == bottom - 1 || (!arched && y == top + 1);
            const bool mullion = x == 15 || x == 16 || y == 14;
            // The glass gets darker from the upper left to the lower right.
            Colour c = palette::glass.lit(0.85 - (x - left + y - top) / 22.0, x, y);
            if (mullion || frame)
                c = palette::wood[3];
            // The outline is tested last, so it wins over frame and bars where they meet.
            if (edge)
                c = palette::ink;
            tile.set(x, y, c);
        }
    hLine(tile, left - 1, right + 1, bottom + 1, palette::wood[3]);
    hLine(tile, left - 1, right + 1, bottom + 2, palette::wood[0]);
    if (!flowerBox)
        return;
    // The box starts on the lower row of the sill and covers it, while the upper row stays free
    // for the flowers.
    fillRect(tile, left, bottom + 2, right - left + 1, 3, palette::wood[1]);
    hLine(tile, left, right, bottom + 5, palette::ink);
    // Each step paints a blossom and a leaf beside it. The colours take turns: x = 9 is red, 11
    // pink and 13 yellow.
    for (int x = left; x <= right; x += 2) {
        const Colour petal = (x / 2) % 3 == 0 ? palette::flowerYellow : (x / 2) % 3 == 1 ? palette::flowerRed : palette::flowerPink;
        tile.set(x, bottom + 1, petal);
        tile.set(x + 1, bottom + 1, palette::leaves[3]);
        tile.set(x, bottom, (x / 2) % 2 ? palette::leaves[2] : petal);
    }
}

void drawDoor(Area tile, bool open, bool wide)
{
    const double half = wide ? 8 : 7;
    const double cx = 16, springY = wide ? 14 : 14;
    for (int y = 5; y <= 28; ++y)
        for (int x = 0; x < 32; ++x) {
            // Half a pixel is added to measure from pixel centres, which makes the door
            // symmetrical about the line between columns 15 and 16.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - springY;
            // Below the spring line the opening has straight sides, above it is a half circle of
            // the same width. A half width of 7 puts its top at row 7.
            const bool inArch = dy >= 0 ? std::abs(dx) <= half : dx * dx + dy * dy <= half * half;
            if (!inArch)
                continue;
            const bool edge = std::abs(dx) > half - 1 || (dy < 0 && dx * dx + dy * dy > (half - 1) * (half - 1));
            Colour c;
            // An open door shows darkness with two strips of floor at the bottom. A closed one has
            // a board joint every four pixels and gets darker towards the right.
            if (edge)
                c = palette::ink;
            else if (open)
                c = y > 24 ? palette::wood[1] : y > 20 ? palette::wood[0] : palette::ink;
            else
                c = int(x - cx + 16) % 4 == 0 ? palette::wood[1] : palette::wood.lit(0.55 - dx / (half * 4) + hash01(x, y / 4, 211) * 0.15, x, y);
            tile.set(x, y, c);
        }
    if (!open) {
        // The iron bands cover only the left half, the hinge side; the handle below sits on the
        // right.
        for (int band : {11, 22})
            hLine(tile, int(cx - half + 1), int(cx - 1), band, palette::stone[1]);
        fillRect(tile, int(cx + half - 4), 18, 2, 2, palette::gold[3]);
        tile.set(int(cx + half - 4), 19, palette::gold[1]);
    }
    // The doorstep is one pixel wider than the door on each side and fills rows 29 to 31, below
    // the last row of the door.
    fillRect(tile, int(cx - half - 1), 29, int(2 * half + 2), 3, palette::stone[3]);
    hLine(tile, int(cx - half - 1), int(cx + half), 29, palette::stone[4]);
    hLine(tile, int(cx - half - 1), int(cx + half), 31, palette::stone[1]);
}

void drawFront(core::Picture& sheet, Facade facade, Tile left, Tile door, Tile right, Tile wall, Tile window, Tile doorway)
{
    // Each tile gets its wall first, since drawFacade sets all its pixels and would wipe out a
    // window or door drawn before. Only the left and right tiles have corner posts.
    drawFacade(tileArea(sheet, left), facade, true, false);
    drawWindow(tileArea(sheet, left), false, false);
    drawFacade(tileArea(sheet, door), facade, false, false);
    drawDoor(tileArea(sheet, door), false, false);
    drawFacade(tileArea(sheet, right), facade, false, true);
    drawWindow(tileArea(sheet, right), false, false);
    drawFacade(tileArea(sheet, wall), facade, false, false);
    drawFacade(tileArea(sheet, window), facade, false, false);
    drawWindow(tileArea(sheet, window), false, true);
    drawFacade(tileArea(sheet, doorway), facade, false, false);
    drawDoor(tileArea(sheet, doorway), true, false);
}

// Two storeys of masonry: arched windows above, a wide arched door below.
void drawStoneFront(core::Picture& sheet)
{
    drawFacade(tileArea(sheet, stoneWindowLeft), Facade::stone, true, false);
    drawWindow(tileArea(sheet, stoneWindowLeft), true, false);
    drawFacade(tileArea(sheet, stoneWall), Facade::stone, false, false);
    drawFacade(tileArea(sheet, stoneWindowRight), Facade::stone, false, true);
    drawWindow(tileArea(sheet, stoneWindowRight), true, false);
    // The lower storey is drawn without an eave, so no ink line and shadow cut the wall between
    // the storeys.
    drawFacade(tileArea(sheet, stoneWallLeft), Facade::stone, true, false, false);
    drawFacade(tileArea(sheet, stoneDoor), Facade::stone, false, false, false);
    drawDoor(tileArea(sheet, stoneDoor), false, true);
    drawFacade(tileArea(sheet, stoneWallRight), Facade::stone, false, true, false);
}

// Clay tiles in courses of eight pixels under a ridge, with dark verges at the sides and
// an eave along the bottom; the middle row and column repeat, so roofs of any size join.
void drawTileRoof(Area block)
{
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            Colour c;
            if (y < 8) {
                const int bump = (x % 8 == 7) ? 1 : 0;
                // Every eighth column of the ridge is a shade darker in its top rows, which parts
                // it into single ridge tiles.
                c = y == 0 || y == 7 ? palette::ink : palette::roof[y < 3 ? 3 + (1 - bump) : y < 5 ? 2 : 1];
            } else if (y >= 88) {
                c = y == 88 ? palette::ink : y < 92 ? palette::wood[y == 89 ? 3 : 2] : y < 95 ? palette::wood[1] : palette::ink;
            } else {
                const int course = (y - 8) / 8, sy = (y - 8) % 8;
                const int sx = (x + (course % 2) * 4) % 8;
                // The tone is the same over one clay tile and comes back after four tiles and four
                // courses, that is every 32 pixels, so a repeated middle tile joins without a
                // seam.
                const double tone = hash01((x + (course % 2) * 4) / 8 % 4, course % 4, 221) * 0.12;
                // The light across a course goes from a dark line under the course above to the
                // brightest rows, then fades downwards.
                const double light = sy == 0 ? 0.12 : sy < 3 ? 0.78 : sy < 6 ? 0.56 : 0.34;
                c = palette::roof.lit(light + tone, x, y);
                if (sx == 0 && sy > 0)
                    c = palette::roof[1];
                if (sy == 7 && (sx == 0 || sx == 7))
                    c = palette::roof[0];
            }
            if (x < 4 || x > 91) {
                // k is the distance from the nearer side, so one rule draws both verges. They come
                // last and cover ridge, courses and eave.
                const int k = x < 4 ? x : 95 - x;
                c = k == 0 ? palette::ink : k == 3 ? shade(c, 0.7) : palette::roof[k == 1 ? 2 : 1];
                if (y == 0 || y >= 94)
                    c = palette::ink;
            }
            block.set(x, y, c);
        }
}

// Bundled straw in layers of twelve pixels with ragged lower edges.
void drawThatchRoof(Area block)
{
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            Colour c;
            // The strand's brightness depends on the column within a tile, so it runs through the
            // layers and repeats every 32 pixels.
            const int strand = int(hash(x & 31, 0, 231) % 4u);
            if (y < 10) {
                const bool binding = x % 16 == 5 || x % 16 == 6;
                c = y == 0 || y == 9 ? palette::ink : binding ? palette::wood[1] : palette::thatch[y < 4 ? 3 : y < 7 ? 2 : 1];
            } else if (y >= 90) {
                // Straws end at a row from 90 to 93 by column, each with an ink tip; the last two
                // rows are ink throughout.
                const int fringe = 90 + int(hash(x & 31, 1, 232) % 4u);
                c = y < fringe ? palette::thatch.lit(0.3 + strand * 0.08, x, y) : y == fringe ? palette::ink : palette::thatch[0];
                if (y >= 94)
                    c = palette::ink;
            } else {
                const int layer = (y - 10) / 8, sy = (y - 10) % 8;
                // The straw of a layer ends after 6, 7 or 8 of its eight rows. Where it is 8, no
                // dark gap shows and the straw meets the next layer.
                const int edge = 6 + int(hash(x & 31, layer % 4, 233) % 3u);
                // The first two rows lie in the shadow of the layer above; below them the light
                // falls from 0.69 at row 2 to 0.49 at row 7, before the strand adds its part.
                const double light = sy < 2 ? 0.35 : 0.45 + (8 - sy) * 0.04 + strand * 0.09;
                c = sy >= edge ? palette::thatch[0] : palette::thatch.lit(light, x, y);
                if ((x + strand) % 3 == 0 && sy < edge)
                    c = shade(c, 0.88);
            }
            if (x < 3 || x > 92) {
                const int k = x < 3 ? x : 95 - x;
                c = k == 0 ? palette::ink : shade(c, 0.7);
            }
            block.set(x, y, c);
        }
}

// Walls seen from above around a floor: stone tops eight pixels thick, and under the
// north wall its face, as the viewer looks slightly from the south.
void drawRoom(Area block)
{
    // The floor has to be there first, because the shadows further down darken the pixels they
    // find.
    paint(block, floorGround());
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const bool top = x < 8 || x > 87 || y < 8 || y > 87;
            const bool face = !top && y < 20;
            if (top) {
                // The distance to the nearest outer side turns the corners by itself: 0 and 7 are
                // the ink lines on both sides of the wall top.
                const int edge = std::min({x, 95 - x, y, 95 - y});
                Colour c = (x % 12 == 0 || y % 12 == 0) ? palette::stone[2] : palette::stone.lit(0.78 + hash01(x / 12, y / 12, 241) * 0.15, x, y);
                if (edge == 7 || edge == 0)
                    c = palette::ink;
                block.set(x, y, c);
            } else if (face) {
                // Eight is taken off so that the first course of stones starts right under the
                // wall top.
                const Colour c = facadePixel(Facade::stone, x, y - 8);
                block.set(x, y, y == 19 ? palette::ink : shade(c, 0.85));
            } else if (y < 23 || x < 10 || x > 85) {
                // Floor next to the walls lies in shadow: three rows under the face and two
                // columns at each side.
                block.set(x, y, shade(block.get(x, y), 0.7));
            }
        }
}

void drawCarpet(Area block)
{
    paint(block, floorGround());
    const int low = 6, high = 89;
    for (int y = low; y <= high; ++y)
        for (int x = low - 3; x <= high + 3; ++x) {
            // Threads stick out three pixels left and right in every third row, with a darker end.
            // Elsewhere the floor stays visible.
            if (x < low || x > high) {
                if (y % 3 == 0 && y > low + 1 && y < high - 1)
                    block.set(x, y, palette::gold[x == low - 3 || x == high + 3 ? 2 : 3]);
                continue;
            }
            // The distance from the rim gives nested borders: ink, two pixels of carpet, two of
            // gold, two of carpet, then the pattern.
            const int edge = std::min({x - low, high - x, y - low, high - y});
            Colour c;
            if (edge == 0)
                c = palette::ink;
            else if (edge < 3)
                c = palette::carpet[1];
            else if (edge < 5)
                c = palette::gold[edge == 3 ? 3 : 2];
            else if (edge < 7)
                c = palette::carpet[1];
            else {
                // This is the distance to the nearest multiple of 16: x = 30 gives 2. The diamonds
                // thus repeat every 16 pixels and join between tiles.
                const int dx = std::abs(((x + 8) & 15) - 8), dy = std::abs(((y + 8) & 15) - 8);
                const int diamond = dx + dy;
                c = diamond < 3 ? palette::gold[3] : diamond == 5 ? palette::gold[1] : palette::carpet.lit(0.5 + hash01(x, y, 251) * 0.12, x, y);
            }
            block.set(x, y, c);
        }
    // One row of floor below the carpet is darkened as its shadow.
    for (int x = low; x <= high; ++x)
        block.set(x, high + 1, shade(block.get(x, high + 1), 0.7));
}

void drawStairs(Area tile, const Ramp& ramp, bool onFloor)
{
    paint(tile, onFloor ? floorGround() : grassGround());
    for (int y = 2; y < 32; ++y)
        for (int x = 4; x < 28; ++x) {
            // Four columns on each side are the side walls, the left one lighter than the right.
            const bool side = x < 8 || x > 23;
            Colour c;
            if (side)
                c = x == 4 || x == 27 ? palette::ink : ramp.lit(x < 8 ? 0.75 : 0.4, x, y);
            else {
                const int step = (y - 4) / 5, sy = (y - 4) % 5;
                // Each step down is darker by 0.16. The sixth would come to 0.2 and is held at
                // 0.25, so its shape can still be seen.
                const double depth = 1.0 - step * 0.16;
                c = y < 4 ? ramp[4] : shade(sy == 0 ? ramp[4] : sy < 3 ? ramp[3] : ramp[1], std::max(0.25, depth));
            }
            // The top line is set last and runs across steps and side walls alike.
            if (y == 2)
                c = palette::ink;
            tile.set(x, y, c);
        }
}

} // namespace

void drawBuildingTiles(core::Picture& sheet)
{
    // Roofs, room and carpet name their north-west tile and span three tiles each way, the 96
    // pixels their loops run over.
    drawTileRoof(tileArea(sheet, roofNorthWest, 3, 3));
    drawFront(sheet, Facade::plaster, houseWallLeft, houseDoor, houseWallRight, houseWall, houseWindow, houseDoorway);
    drawThatchRoof(tileArea(sheet, thatchNorthWest, 3, 3));
    drawFront(sheet, Facade::planks, cottageWallLeft, cottageDoor, cottageWallRight, cottageWall, cottageWindow, cottageDoorway);
    drawStoneFront(sheet);
    drawRoom(tileArea(sheet, roomNorthWest, 3, 3));
    drawCarpet(tileArea(sheet, carpetNorthWest, 3, 3));
    // The stone stairs are set in grass, the wooden ones in a floor.
    drawStairs(tileArea(sheet, stairsDown), palette::stone, false);
    drawStairs(tileArea(sheet, woodStairs), palette::wood, true);
}

} // namespace artgen
