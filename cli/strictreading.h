#pragma once

#include "terrainmap.h"

#include "mapfile.h"

#include <set>
#include <string>

// How a command reads the terrain and map files it is given: strictly by default, refusing
// a file that check rejects with its place and reason; with --lenient as the editors read
// it, telling on standard error where the file is not in their form and what the reading
// repaired.
enum class Reading { strict, lenient };

// The flag that asks for the lenient reading.
inline constexpr const char* lenientFlag = "lenient";

inline Reading readingOf(const std::set<std::string>& flags)
{
    return flags.count(lenientFlag) ? Reading::lenient : Reading::strict;
}

// Reads a terrain file into `terrain`; empty on success, else why not.
std::string readTerrainFor(Reading reading, const std::string& path, core::TerrainMap& terrain);

// Reads a tile-map editor's map file; empty on success, else why not.
std::string readMapFor(Reading reading, const std::string& path, MapFileRead& map);
