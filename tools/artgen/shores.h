#pragma once

#include "canvas.h"

#include <functional>
#include <vector>

// Transitions between ground materials. A tile picks each pixel's material from its
// depth inside a shape (a pond, a patch, a path); depths agree along every tile border
// that can meet on the map, so edges, corners and middles of a set join seamlessly.
namespace artgen {

struct Band {
    double depth;            // this material starts at this depth
    const Texture* texture;
    Colour rim = 0;          // drawn over the first pixel and a half of the band, if set
};

struct Layers {
    std::vector<Band> bands; // by increasing depth; the first is the outside
    double wobble = 2.5;
};

using DepthField = std::function<double(double x, double y)>;

void drawLayers(Area area, const Layers& layers, const DepthField& depth);

// A rectangle with rounded corners filling a 3 × 3 block, its border ten pixels inside
// the block. (column, row) picks the tile of the block the area shows.
void drawPatchTile(Area tile, const Layers& layers, int column, int row);
void drawPatch(Area block, const Layers& layers);
// The four inner corners as a 2 × 2 block: outside material in the one corner of each
// tile that faces the block's centre.
void drawInnerCorners(Area block, const Layers& layers);

// A path eighteen pixels wide from the tile's centre to each joined side.
struct Sides {
    bool north = false;
    bool east = false;
    bool south = false;
    bool west = false;
};
void drawPathTile(Area tile, const Layers& layers, Sides sides);

} // namespace artgen
