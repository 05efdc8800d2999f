#pragma once

#include "terrainmap.h"

#include <string>
#include <vector>

// The sample project "maison1": a small village place, its people, scripts and dialogues.
namespace artgen {

struct DataFile {
    std::string path; // below the program folder
    std::string bytes;
};

// The 40 × 60 terrain, built from the sheet's blocks; only textures 0 to 95, so the
// reduced build shows it too.
core::TerrainMap sampleTerrain();

// maison1.map, .per and .scp and the two dialogue files.
std::vector<DataFile> sampleProjectFiles();

} // namespace artgen
