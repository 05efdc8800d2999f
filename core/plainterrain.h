#pragma once

#include "fileio.h"
#include "terrainmap.h"

#include <string_view>

namespace core {

enum class PlainRead { read, notPlain, failed };

// Reads the terrain file when it is in the form the editors write, which nearly every
// terrain is: a header line of two numbers from 0 to 1001 between spaces, then one line
// per row of width numbers between spaces, each of one to four digits after an optional
// minus sign, every line ending in CR LF, and nothing after the last row. Such a file is
// one checkTerrainFile accepts, and `terrain` receives the size and cells parseTerrain
// would give it. A file in any other form is notPlain, for the full reader to read, as
// is one that has grown since it was opened; a file that cannot be read, or has become
// shorter, has failed, which file.error() tells.
// Unless it is read, `terrain` may be left partly changed.
PlainRead readPlainTerrain(const InputFile& file, TerrainMap& terrain);
// The same for the bytes of a file, which never fail.
PlainRead readPlainTerrain(std::string_view bytes, TerrainMap& terrain);

} // namespace core
