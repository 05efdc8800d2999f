#pragma once

#include <string_view>

// The two formats that share the name .map, told apart by their first line: a tile-map
// editor's map holds its column count alone there, a terrain file its width and height.
enum class MapKind { none, tileMap, terrain };

// The kind of a .map file's bytes: a tile map when its first line holds a single whole
// number, a terrain when it holds two fields or more, else none.
MapKind mapKindOf(std::string_view bytes);
