/*
 * Paints transitions between ground textures by turning each pixel's position into a depth and
 * that depth into a band of material. The patch, inner-corner and path functions supply only a
 * depth function, zero on the shape's border; drawLayers does the painting and adds noise so that
 * borders waver. The shapes share their inset constants, which is what lets separately drawn tiles
 * line up.
 */
#include "shores.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

constexpr double patchInset = 10;
constexpr double patchRadius = 22;
constexpr double innerRadius = 8;
constexpr double pathHalfWidth = 9;

// Distance from (x, y) to the rectangle [x1, x2] × [y1, y2]; zero inside.
double distanceToBox(double x, double y, double x1, double y1, double x2, double y2)
{
    const double dx = std::max({x1 - x, 0.0, x - x2});
    const double dy = std::max({y1 - y, 0.0, y - y2});
    return std::sqrt(dx * dx + dy * dy);
}

// Depth grows inwards from 0 on the border. With low 32 and high 64, the point (10, 48) lies 22
// outside the inner box and gets 0, while the centre (48, 48) gets 22 + 16 = 38. Measuring from
// the inner box is what rounds the corners.
double patchDepth(double x, double y)
{
    const double low = patchInset + patchRadius, high = 96 - low;
    const double outside = distanceToBox(x, y, low, low, high, high);
    if (outside > 0)
        return patchRadius - outside;
    return patchRadius + std::min({x - low, high - x, y - low, high - y});
}

} // namespace

void drawLayers(Area area, const Layers& layers, const DepthField& depth)
{
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const double wobble = (tileNoise(x, y, 8, 91) - 0.5) * layers.wobble
                                  + (tileNoise(x, y, 4, 92) - 0.5) * layers.wobble * 0.5;
            const double d = depth(x + 0.5, y + 0.5) + wobble;
            const Band* band = &layers.bands.front();
            // The last band reached wins, so the bands must be sorted by depth; a pixel short of
            // every start keeps the first.
            for (const Band& candidate : layers.bands)
                if (d >= candidate.depth)
                    band = &candidate;
            const bool onRim = band->rim != 0 && d < band->depth + 1.5;
            area.set(x, y, onRim ? band->rim : band->texture->at(x, y));
        }
}

void drawPatchTile(Area tile, const Layers& layers, int column, int row)
{
    drawLayers(tile, layers, [=](double x, double y) { return patchDepth(x + column * 32, y + row * 32); });
}

void drawPatch(Area block, const Layers& layers)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            drawPatchTile(block.tile(column, row), layers, column, row);
}

void drawInnerCorners(Area block, const Layers& layers)
{
    // The outside material forms a small rounded square at the block's centre whose
    // sides continue the straight borders of the patch's edge tiles.
    const double low = 32 - patchInset + innerRadius, high = 32 + patchInset - innerRadius;
    // The box runs from 30 to 34, so depth is 0 at 22 and 42: local 22 and 10 in their tiles, just
    // where the patch's east and west borders run.
    drawLayers(block, layers, [=](double x, double y) { return distanceToBox(x, y, low, low, high, high) - innerRadius; });
}

void drawPathTile(Area tile, const Layers& layers, Sides sides)
{
    drawLayers(tile, layers, [=](double x, double y) {
        // The disc round the centre remains as a spot when no side is set; at a joined border the
        // path spans 7 to 25.
        double distance = std::hypot(x - 16, y - 16);
        if (sides.north)
            distance = std::min(distance, distanceToBox(x, y, 16, 0, 16, 16));
        if (sides.south)
            distance = std::min(distance, distanceToBox(x, y, 16, 16, 16, 32));
        if (sides.west)
            distance = std::min(distance, distanceToBox(x, y, 0, 16, 16, 16));
        if (sides.east)
            distance = std::min(distance, distanceToBox(x, y, 16, 16, 32, 16));
        return pathHalfWidth - distance;
    });
}

} // namespace artgen
