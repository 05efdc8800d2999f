#pragma once

#include "celldiff.h"
#include "terrainmap.h"

#include <cstdint>

namespace core {

using TerrainDiff = CellDiff<std::int16_t>;

// What changed from terrain `a` to terrain `b`: their sizes, and the cells of the part of
// the grid that both rectangles cover.
TerrainDiff diffTerrains(const TerrainMap& a, const TerrainMap& b);

// The size of a terrain's rectangle, within the grid.
CellSize sizeInGrid(const TerrainMap& terrain);

} // namespace core
