#pragma once

#include "fileerror.h"
#include "terrainmap.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

// The terrain file: a header line with width and height, then one line per row of the
// rectangle, every number in the text-record integer form.

// The bytes of the terrain file for `terrain`, whose rectangle must lie within the grid
// (see terrainFitsGrid); std::invalid_argument otherwise.
std::string formatTerrain(const TerrainMap& terrain);

// Saves the same bytes to `path` as writeFileAtomically does.
std::optional<FileError> writeTerrainFile(const std::string& path, const TerrainMap& terrain);

// Whether the declared size can be written: at most the grid's 1001 × 1001 cells.
bool terrainFitsGrid(const TerrainMap& terrain);

enum class TerrainParse { ok, noHeader };

// Reads terrain-file bytes into `terrain`: the header sets width and height, then the
// rectangle's cells are read in row order. A short file gives the remaining cells the
// last number read; a number beyond 16 bits leaves its cell alone; numbers of cells
// beyond the grid are read and dropped. Without two header numbers nothing changes.
TerrainParse parseTerrain(std::string_view bytes, TerrainMap& terrain);

struct TerrainFileRead {
    std::optional<FileError> error;
    TerrainParse parse = TerrainParse::ok;
};

// Reads the terrain file at `path` as parseTerrain reads its bytes; a large file is read
// a piece at a time on every core, never whole. A file that cannot be opened changes
// nothing, but one that fails or changes part-way may leave the terrain partly read:
// this is for a terrain that is dropped when the read fails.
TerrainFileRead readTerrainFile(const std::string& path, TerrainMap& terrain);

} // namespace core
