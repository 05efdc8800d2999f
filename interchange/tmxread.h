#pragma once

#include "tiledmap.h"

#include <string>
#include <string_view>

namespace interchange {

// Reads the bytes of a TMX file into `map`, which it empties first: its size, its tilesets and its tile layers,
// those inside groups too, in the file's order. An external tileset keeps only its
// first gid and `source`, for the caller to read (parseTsx). Empty on success,
// otherwise the reason, naming the layer it concerns.
std::string parseTmx(std::string_view bytes, TiledMap& map);
// The same on bytes that it empties once the parser holds its own copy, so that a large
// file is not held twice.
std::string parseTmxInPlace(std::string& bytes, TiledMap& map);

// Reads the bytes of a TSX file, an external tileset, into `tileset`, whose first gid
// and source are kept.
std::string parseTsx(std::string_view bytes, TiledTileset& tileset);

} // namespace interchange
