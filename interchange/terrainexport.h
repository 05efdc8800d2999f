#pragma once

#include "tiledmap.h"
#include "uncarriedcells.h"

#include "terrainmap.h"

#include <optional>
#include <string>
#include <vector>

namespace interchange {

// A terrain as a tile map over its game folder's textures. The tileset is one picture
// of 32 × 32 tiles, 16 to a row, texture n at tile n, so that a cell holding texture n
// is gid n + 1.
inline constexpr int textureColumns = 16;
inline constexpr int textureSide = 32;

// The rows of tiles the tileset needs for `present[n]`, texture n, the last one present.
int textureRows(const std::vector<bool>& present);

// The terrain's rectangle as one layer. A cell whose texture is not present, or is
// negative, is empty (gid 0) and noted in `uncarried`.
TiledLayer terrainLayer(const core::TerrainMap& terrain, const std::vector<bool>& present, UncarriedCells& uncarried);

// The tileset of the textures, cut from `image`. With `collision` marks (texture n's at
// n, missing ones unmarked), each texture present carries the boolean `collision`.
TiledTileset textureTileset(const std::vector<bool>& present, std::string image, const std::optional<std::vector<bool>>& collision);

} // namespace interchange
