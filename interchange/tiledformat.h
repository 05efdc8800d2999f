#pragma once

#include "tiledmap.h"

#include <optional>
#include <string>

namespace interchange {

// The two files of a tile map, chosen by the name's extension.
enum class TiledFormat { tmx, tmj };

// The format that the extension of `path` names, ".tmx" or ".tmj" in any case; nothing
// for another.
std::optional<TiledFormat> tiledFormatOf(const std::string& path);

std::string formatTiledMap(const TiledMap& map, TiledFormat format);

} // namespace interchange
