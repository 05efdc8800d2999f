/*
 * Draws the water textures: plain water, ponds, beaches, bridges, lilies and reeds. Ponds and
 * beaches differ only in their layer tables, which go to the shared patch and inner-corner
 * routines. Bridges first repaint the pond tile they cross and then lay a deck over it, so they
 * fit in place of that pond tile on the map.
 */
#include "tilesheet.h"

#include "materials.h"
#include "palette.h"
#include "tiles.h"

#include <cmath>

namespace artgen {
namespace {

// The table is built on the first call and then reused; it stores the addresses of the ground
// textures, so those must outlive it. The first band starts at -1e9 so that it covers everything
// outside the shape.
const Layers& beachLayers()
{
    static const Layers layers{{{-1e9, &sandGround()}, {0, &shallowGround(), palette::shallow[4]}, {8, &deepGround()}}};
    return layers;
}

// Planks across the deck, rails along its sides and a post every half tile; `along`
// runs the length of the bridge and `across` its width, so one routine draws both directions.
void drawDeck(Area tile, bool horizontal, int start, int end)
{
    auto put = [&](int along, int across, Colour c) {
        if (horizontal)
            tile.set(along, across, c);
        else
            tile.set(across, along, c);
    };
    for (int along = start; along < end; ++along) {
        // The shadow darkens what is already in the tile, so the water and shore must be painted
        // before the deck.
        put(along, 26, shade(tile.get(horizontal ? along : 26, horizontal ? 26 : along), 0.6));
        put(along, 27, shade(tile.get(horizontal ? along : 27, horizontal ? 27 : along), 0.75));
        for (int across = 9; across < 24; ++across) {
            // Planks are four pixels long along the bridge: the first pixel is lighter, the fourth
            // is the dark gap, and the grain value is shared by blocks of three pixels across.
            const bool gap = along % 4 == 3;
            const double grain = hash01(along / 4, across / 3, 141) * 0.3;
            put(along, across, gap ? palette::wood[1] : palette::wood.lit(0.45 + grain + (along % 4 == 0 ? 0.2 : 0), along, across));
        }
        put(along, 7, palette::wood[3]);
        put(along, 8, palette::wood[1]);
        put(along, 24, palette::wood[3]);
        put(along, 25, palette::wood[0]);
        // Posts cover 2 to 4 and 18 to 20 along the tile, and are drawn after the rails because
        // they overwrite them. A deck starting at 3 shows only two pixels of its first post.
        const bool post = (along % 16) >= 2 && (along % 16) < 5;
        if (post)
            for (int across : {5, 6, 7, 8, 22, 23, 24, 25})
                put(along, across, across == 5 || across == 22 ? palette::wood[4] : palette::wood[1]);
    }
}

void drawBridges(core::Picture& sheet)
{
    const Layers& pond = pondLayers();
    // The column and row pick the pond tile beneath: the middle row for this bridge, the middle
    // column for the north-south one.
    drawPatchTile(tileArea(sheet, bridgeWest), pond, 0, 1);
    drawPatchTile(tileArea(sheet, bridgeMiddle), pond, 1, 1);
    drawPatchTile(tileArea(sheet, bridgeEast), pond, 2, 1);
    // The deck stops three pixels short of the outer edge at both ends (3 here, 29 on the east
    // tile) and runs through in between, so the three tiles join into one bridge.
    drawDeck(tileArea(sheet, bridgeWest), true, 3, 32);
    drawDeck(tileArea(sheet, bridgeMiddle), true, 0, 32);
    drawDeck(tileArea(sheet, bridgeEast), true, 0, 29);

    drawPatchTile(tileArea(sheet, bridgeNorth), pond, 1, 0);
    drawPatchTile(tileArea(sheet, bridgeNorthSouth), pond, 1, 1);
    drawPatchTile(tileArea(sheet, bridgeSouth), pond, 1, 2);
    drawDeck(tileArea(sheet, bridgeNorth), false, 3, 32);
    drawDeck(tileArea(sheet, bridgeNorthSouth), false, 0, 32);
    drawDeck(tileArea(sheet, bridgeSouth), false, 0, 29);
}

void drawLilyPad(Area tile, double cx, double cy, double r)
{
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            // Stretching dy by 1.3 flattens the pad: with r = 6 it reaches 6 pixels sideways but
            // only about 4.6 up and down.
            const double dx = x + 0.5 - cx, dy = (y + 0.5 - cy) * 1.3;
            const double d = std::hypot(dx, dy);
            // A notch cut towards the lower right.
            const bool notch = dx > 0 && dy > 0 && std::abs(dx - dy) < d * 0.35;
            if (d > r || notch)
                continue;
            // The outer 1.2 pixels form a dark edge; inside, the light falls off from upper left
            // to lower right.
            const Colour c = d > r - 1.2 ? palette::leaves[1] : palette::leaves.lit(0.75 - (dx + dy) / (r * 4), x, y);
            tile.set(x, y, c);
        }
}

void drawLilies(Area tile)
{
    paint(tile, deepGround());
    drawLilyPad(tile, 9, 10, 6);
    drawLilyPad(tile, 23, 19, 5);
    drawLilyPad(tile, 11, 25, 4);
    // The flower sits on the first pad, so it has to be drawn after it.
    const int fx = 8, fy = 9;
    tile.set(fx, fy - 1, palette::flowerPink);
    tile.set(fx - 1, fy, palette::flowerPink);
    tile.set(fx + 1, fy, palette::flowerPink);
    tile.set(fx, fy, palette::flowerWhite);
    tile.set(fx, fy + 1, shade(palette::flowerPink, 0.7));
}

void drawReeds(Area tile)
{
    paint(tile, shallowGround());
    for (int i = 0; i < 9; ++i) {
        // x falls in 4 to 27 and base in 14 to 28, which keeps the ripple at base + 1 inside the
        // tile.
        const int x = 4 + int(hash(i, 0, 151) % 24u), base = 14 + int(hash(i, 1, 151) % 15u);
        const int height = 9 + int(hash(i, 2, 151) % 6u);
        hLine(tile, x - 1, x + 1, base + 1, palette::shallow[1]);
        vLine(tile, x, base - height, base, palette::grass[2]);
        vLine(tile, x + 1, base - height + 3, base, palette::grass[1]);
        // Every second stalk, five of the nine, carries a brown head with one lighter pixel.
        if (i % 2 == 0) {
            fillRect(tile, x, base - height - 1, 2, 4, palette::wood[1]);
            tile.set(x, base - height - 1, palette::wood[3]);
        }
    }
}

} // namespace

// Before the wobble, sand covers depths 0 to 6, shallow water 6 to 13 and deep water the rest. A
// depth of 7 still takes the shallow band's rim colour, since the rim lasts until 7.5. The bridges
// use the same table, so their shores match the pond's.
const Layers& pondLayers()
{
    static const Layers layers{{{-1e9, &grassGround()}, {0, &sandGround(), palette::sand[1]}, {6, &shallowGround(), palette::shallow[4]}, {13, &deepGround()}}};
    return layers;
}

void drawWaterTiles(core::Picture& sheet)
{
    paint(tileArea(sheet, shallowWater), shallowGround());
    paint(tileArea(sheet, deepWater), deepGround());
    drawPatch(tileArea(sheet, pondNorthWest, 3, 3), pondLayers());
    drawInnerCorners(tileArea(sheet, pondLandSouthEast, 2, 2), pondLayers());
    drawPatch(tileArea(sheet, beachNorthWest, 3, 3), beachLayers());
    drawInnerCorners(tileArea(sheet, beachSandSouthEast, 2, 2), beachLayers());
    drawBridges(sheet);
    drawLilies(tileArea(sheet, waterLilies));
    drawReeds(tileArea(sheet, reeds));
}

} // namespace artgen
