#pragma once

#include "tiledmap.h"

#include <string>

namespace interchange {

// The bytes of `map` as a TMX file: finite, orthogonal, each layer's data as CSV and
// each tileset embedded.
std::string formatTmx(const TiledMap& map);

} // namespace interchange
