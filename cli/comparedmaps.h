#pragma once

#include "mapkind.h"
#include "strictreading.h"

#include "map.h"
#include "terrainmap.h"

#include <memory>
#include <string>
#include <vector>

// The files that diff and merge compare, all of one kind: terrains or tile maps.
struct ComparedMaps {
    MapKind kind = MapKind::terrain;
    std::vector<std::unique_ptr<core::TerrainMap>> terrains;
    std::vector<std::shared_ptr<MAP>> maps;
};

// Reads `paths` as the kind of the first (a terrain unless it is a tile map); a file of
// the other kind is refused, naming both kinds. Empty on success, else why not.
std::string readComparedMaps(Reading reading, const std::vector<std::string>& paths, ComparedMaps& read);

// How a message names a kind: "a terrain file", "a tile-map editor's map".
std::string kindName(MapKind kind);

// A value as the reports print it: a texture number, or a map's code (quoted when it is
// empty or holds more than letters and digits).
std::string valueText(std::int16_t texture);
std::string valueText(const std::string& code);
