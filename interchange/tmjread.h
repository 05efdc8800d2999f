#pragma once

#include "tiledmap.h"

#include <string>

namespace interchange {

// Reads the bytes of a TMJ file, the JSON form of a TMX map, into `map`, as parseTmx
// reads a TMX file.
std::string parseTmj(const std::string& bytes, TiledMap& map);

// Reads the bytes of a JSON tileset file (".tsj") into `tileset`, whose first gid and
// source are kept.
std::string parseTsj(const std::string& bytes, TiledTileset& tileset);

} // namespace interchange
