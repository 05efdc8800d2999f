#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Maps under the 64 MB limit that are built to make a reader take far more: deep
// nesting, millions of elements, a million chunks, one large tileset named thousands of
// times. Generated when asked for, so that no such file is kept in the sources.

// The files of one import: the map, and the tileset "t.tsx" beside it when there is one.
struct HostileFiles {
    std::string map;
    std::string tileset;
    // Cells of the layer when the map is to be imported; 0 when it is to be refused.
    std::size_t cells = 0;
};

struct HostileMap {
    const char* name;
    // The map file's name: its extension is the one the peer would give it.
    const char* fileName;
    std::function<HostileFiles()> files;
};

const std::vector<HostileMap>& hostileMaps();

// A 1 × 1 TMX map, which shows what a reader holds before any file's size counts.
HostileFiles ordinaryMap();

// The most a reader may hold at once: four times the files' size, and the cells it gives.
inline std::size_t hostileMemoryBound(const HostileFiles& files)
{
    return 4 * (files.map.size() + files.tileset.size()) + 16 * files.cells;
}
