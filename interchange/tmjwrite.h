#pragma once

#include "tiledmap.h"

#include <string>

namespace interchange {

// The bytes of `map` as a TMJ (JSON) file: finite, orthogonal, each layer's data as an
// array of gids and each tileset embedded.
std::string formatTmj(const TiledMap& map);

} // namespace interchange
