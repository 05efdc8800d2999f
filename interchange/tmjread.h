#pragma once

#include "tiledmap.h"

#include <string>
#include <string_view>

namespace interchange {

// Reads the bytes of a TMJ file, the JSON form of a TMX map, into `map`, as parseTmx
// reads a TMX file.
std::string parseTmj(std::string_view bytes, TiledMap& map);

// Reads the bytes of a JSON tileset file (".tsj") into `tileset`, whose first gid and
// source are kept.
std::string parseTsj(std::string_view bytes, TiledTileset& tileset);

} // namespace interchange
