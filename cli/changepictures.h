#pragma once

#include "commandinputs.h"
#include "diffpicture.h"

#include "map.h"
#include "terrainmap.h"

#include <string>

// Where the pictures of diff and merge take their tiles: a terrain's from the textures of
// a game folder, a tile map's from a palette picture; each `side` pixels square.
struct PictureSources {
    std::string gameFolder;
    std::string palette;
    int side = 32;
};

// Draws the part `shown` of a terrain or a tile map, each cell as `marks` says, to a PNG
// file at `path`, which may be none of `inputs` nor a texture or palette read. Empty on
// success, else why not.
std::string writeChangePicture(const core::TerrainMap& terrain, const std::string& terrainPath, const DiffMarks& marks,
    core::CellRectangle shown, const PictureSources& sources, CommandInputs& inputs, const std::string& path);
std::string writeChangePicture(const MAP& map, const DiffMarks& marks, core::CellRectangle shown, const PictureSources& sources,
    CommandInputs& inputs, const std::string& path);
