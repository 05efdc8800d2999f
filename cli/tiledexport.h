#pragma once

#include "strictreading.h"

#include "filereplacement.h"
#include "tiledformat.h"
#include "uncarriedcells.h"

#include <string>
#include <vector>

// One run of tolvek-cli export-tmx: which of our files goes to which tile map file.
struct TiledExport {
    std::string input;
    std::string output;
    interchange::TiledFormat format = interchange::TiledFormat::tmx;
    Reading reading = Reading::strict;
    bool missingAsEmpty = false;
};

// A terrain over the textures (and the collision table) of `gameFolder`.
int exportTerrain(const TiledExport& job, const std::string& gameFolder);
// A tile-map editor's map over its palette picture.
int exportMap(const TiledExport& job, const std::string& palettePath);

// Whether the export goes on with the cells that the tile map cannot carry, written as
// empty: only with --missing-as-empty, and then it tells how many. `reason` says what
// such cells hold ("holding ...").
bool acceptUncarried(const TiledExport& job, const interchange::UncarriedCells& uncarried, const std::string& reason);

// Writes the files all or none; empty on success, else what failed and what it left.
std::string writeExport(const std::vector<core::FileContent>& files);
