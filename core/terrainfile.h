#pragma once

#include "fileerror.h"
#include "terrainmap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

class CellRepairs;

// The terrain file: a header line with width and height, then one line per row of the
// rectangle, every number in the text-record integer form.

// The bytes of the terrain file for `terrain`, whose rectangle must lie within the grid
// (see terrainFitsGrid); std::invalid_argument otherwise.
std::string formatTerrain(const TerrainMap& terrain);

// Saves those bytes to `path` with writeFileAtomically.
std::optional<FileError> writeTerrainFile(const std::string& path, const TerrainMap& terrain);

// Whether the declared size can be written: at most the grid's 1001 × 1001 cells.
bool terrainFitsGrid(const TerrainMap& terrain);

enum class TerrainParse { ok, noHeader };

// What reading a terrain found.
struct TerrainFileRead {
    std::optional<FileError> error; // the file could not be read
    TerrainParse parse = TerrainParse::ok;
    // The cells the header declares (none when the width or the height is 0 or less),
    // and the numbers the file holds for them.
    std::int64_t cellsDeclared = 0;
    std::int64_t numbersFound = 0;

    bool loaded() const { return !error && parse == TerrainParse::ok; }
    // Whether the file ended before its last cell: the cells after the last number read
    // then hold that number.
    bool isShort() const { return loaded() && numbersFound < cellsDeclared; }
};

// Reads terrain-file bytes into `terrain`: the header sets width and height, then the
// rectangle's cells are read in row order (see readCells), telling `repairs`, when
// given, what the reading repaired. Without two header numbers nothing changes.
TerrainFileRead parseTerrain(std::string_view bytes, TerrainMap& terrain, CellRepairs* repairs = nullptr);

// Reads the terrain file at `path` as parseTerrain reads its bytes, a piece at a time.
// A file that cannot be read, or changes, part-way changes nothing.
TerrainFileRead readTerrainFile(const std::string& path, TerrainMap& terrain);

} // namespace core
