/*
 * Paints the ground tiles of the sheet: plain materials, grass with flowers, blades or pebbles on
 * top, and dirt paths and patches over grass. drawGroundTiles is the entry point and hands each
 * helper the Area of its tile. Decorated tiles first paint a full grass texture and then set
 * pixels over it, so the background has to come first. Positions and colours come from hash with
 * fixed seeds, and changing a seed rearranges that tile.
 */
#include "tilesheet.h"

#include "materials.h"
#include "palette.h"
#include "tiles.h"

#include <array>

namespace artgen {
namespace {

// A point on a jittered 4 × 4 lattice, at least two pixels from the tile's border.
struct Point {
    int x;
    int y;
};

// Takes i from 0 to 15: the column is i % 4, the row i / 4, and the jitter adds 2 to 6 inside the
// 8-pixel cell. Point 5 therefore falls between 10 and 14 on both axes.
Point latticePoint(int i, std::uint32_t seed)
{
    return {(i % 4) * 8 + 2 + int(hash(i, 0, seed) % 5u), (i / 4) * 8 + 2 + int(hash(i, 1, seed) % 5u)};
}

void drawFlower(Area tile, Point p, Colour petals)
{
    tile.set(p.x - 1, p.y + 2, palette::grass[1]);
    tile.set(p.x + 1, p.y + 2, palette::grass[1]);
    tile.set(p.x, p.y + 2, palette::grass[0]);
    tile.set(p.x, p.y - 1, petals);
    tile.set(p.x - 1, p.y, petals);
    tile.set(p.x + 1, p.y, petals);
    tile.set(p.x, p.y + 1, shade(petals, 0.72));
    tile.set(p.x - 1, p.y + 1, palette::grass[1]);
    tile.set(p.x + 1, p.y - 1, shade(petals, 1.25));
    // Yellow flowers get a white centre, since a yellow one would vanish among the petals.
    tile.set(p.x, p.y, petals == palette::flowerYellow ? palette::flowerWhite : palette::flowerYellow);
}

// Flowers on distinct cells of the lattice, so none hides another.
void drawFlowers(Area tile, const std::vector<Colour>& colours, int count, std::uint32_t seed)
{
    paint(tile, grassTexture(GrassKind::plain));
    const int first = int(hash(0, 0, seed) % 16u);
    // Seven shares no factor with 16, so up to 16 flowers land on different cells; from 3 the
    // order is 3, 10, 1, 8. The colour list must not be empty, because its size is the divisor.
    for (int i = 0; i < count; ++i)
        drawFlower(tile, latticePoint((first + i * 7) % 16, seed + 1), colours[std::size_t(i) % colours.size()]);
}

void drawFlowerBed(Area tile)
{
    paint(tile, grassTexture(GrassKind::tufts));
    const std::array<Colour, 4> colours = {palette::flowerRed, palette::flowerPink, palette::flowerYellow, palette::flowerViolet};
    // Every lattice cell gets a flower here. Places and colours use separate seeds, so either can
    // change without the other.
    for (int i = 0; i < 16; ++i) {
        const Point p = latticePoint(i, 101);
        tile.set(p.x - 1, p.y + 2, palette::leaves[1]);
        tile.set(p.x + 1, p.y + 2, palette::leaves[2]);
        drawFlower(tile, p, colours[std::size_t(hash(i, 3, 102) % 4u)]);
    }
}

void drawTallGrass(Area tile)
{
    paint(tile, grassTexture(GrassKind::plain));
    // Blades root in rows 9 to 29 and are 6 to 11 pixels tall, so the tallest can reach row -1,
    // where Area drops the pixel. Later blades cover earlier ones, whatever their depth.
    for (int i = 0; i < 46; ++i) {
        const int x = 2 + int(hash(i, 0, 111) % 28u), base = 9 + int(hash(i, 1, 111) % 21u);
        const int height = 6 + int(hash(i, 2, 111) % 6u);
        const int lean = int(hash(i, 3, 111) % 3u) - 1;
        tile.set(x - 1, base, palette::grass[0]);
        for (int k = 0; k < height; ++k) {
            // Only the upper part leans. A blade of height 8 bends from k = 5, and its colours go
            // up in pairs from grass[1] to grass[4].
            const int px = x + (k > height / 2 ? lean : 0);
            const Colour c = k < 2 ? palette::grass[1] : k < height / 2 ? palette::grass[2] : k < height - 2 ? palette::grass[3] : palette::grass[4];
            tile.set(px, base - k, c);
            if (k < height - 3)
                tile.set(px - 1, base - k, k < 2 ? palette::grass[0] : palette::grass[1]);
        }
    }
}

void drawPebbles(Area tile)
{
    paint(tile, grassTexture(GrassKind::plain));
    const Point spots[] = {{7, 9}, {20, 6}, {13, 19}, {24, 23}, {6, 25}};
    for (int i = 0; i < 5; ++i) {
        const Point p = spots[i];
        const int w = 2 + i % 2;
        // The shadow is one pixel wider than the stone and lies in the row below it. The highlight
        // and the dark underside then overwrite parts of the body, so they must follow it.
        fillRect(tile, p.x, p.y + 1, w + 1, 1, shade(palette::grass[2], 0.7));
        fillRect(tile, p.x, p.y - 1, w, 2, palette::stone[3]);
        tile.set(p.x, p.y - 1, palette::stone[4]);
        hLine(tile, p.x, p.x + w - 1, p.y, palette::stone[1]);
    }
}

Layers dirtLayers()
{
    // The layers keep pointers to the textures, which stay valid because both functions return
    // static objects.
    return {{{-1e9, &grassGround()}, {0, &dirtGround(), palette::dirt[1]}}};
}

void drawPaths(core::Picture& sheet)
{
    struct PathTile {
        Tile tile;
        Sides sides;
    };
    // The flags follow the order north, east, south, west, as in pathSouthEast, which sets the
    // second and third. The sixteen rows cover each combination once.
    const PathTile paths[] = {
        {pathSouthEast, {false, true, true, false}},      {pathEastSouthWest, {false, true, true, true}},
        {pathSouthWest, {false, false, true, true}},      {pathEndSouth, {false, false, true, false}},
        {pathNorthEastSouth, {true, true, true, false}},  {pathCrossing, {true, true, true, true}},
        {pathNorthSouthWest, {true, false, true, true}},  {pathNorthSouth, {true, false, true, false}},
        {pathNorthEast, {true, true, false, false}},      {pathNorthEastWest, {true, true, false, true}},
        {pathNorthWest, {true, false, false, true}},      {pathEndNorth, {true, false, false, false}},
        {pathEndEast, {false, true, false, false}},       {pathEastWest, {false, true, false, true}},
        {pathEndWest, {false, false, false, true}},       {pathSpot, {false, false, false, false}},
    };
    const Layers layers = dirtLayers();
    for (const PathTile& path : paths)
        drawPathTile(tileArea(sheet, path.tile), layers, path.sides);
}

} // namespace

void drawGroundTiles(core::Picture& sheet)
{
    paint(tileArea(sheet, grass), grassGround());
    paint(tileArea(sheet, grassTufts), grassTexture(GrassKind::tufts));
    paint(tileArea(sheet, grassClover), grassTexture(GrassKind::clover));
    // Colours are dealt out in turn, so listing red twice gives five red and three yellow flowers
    // out of eight.
    drawFlowers(tileArea(sheet, flowersWarm), {palette::flowerRed, palette::flowerYellow, palette::flowerRed}, 8, 121);
    drawFlowers(tileArea(sheet, flowersCool), {palette::flowerWhite, palette::flowerBlue, palette::flowerViolet}, 8, 131);
    drawTallGrass(tileArea(sheet, tallGrass));
    drawFlowerBed(tileArea(sheet, flowerBed));
    drawPebbles(tileArea(sheet, pebbles));
    paint(tileArea(sheet, sand), sandGround());
    paint(tileArea(sheet, dirt), dirtGround());
    paint(tileArea(sheet, stonePaving), pavingTexture());
    paint(tileArea(sheet, cobbles), cobbleTexture());
    paint(tileArea(sheet, woodFloor), floorGround());

    drawPaths(sheet);
    drawPatch(tileArea(sheet, dirtNorthWest, 3, 3), dirtLayers());
    drawInnerCorners(tileArea(sheet, dirtGrassSouthEast, 2, 2), dirtLayers());
}

} // namespace artgen
