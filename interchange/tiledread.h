#pragma once

#include "tiledmap.h"

#include "fileerror.h"
#include "fileio.h"

#include <optional>
#include <string>

namespace interchange {

// What reading a map file and its external tilesets found: a file that could not be
// read, or one that holds no map we can read ("PATH: reason").
struct TiledMapRead {
    std::optional<core::FileError> fileError;
    std::string problem;

    bool ok() const { return !fileError && problem.empty(); }
};

// Reads the map at `path`, TMX or TMJ, and the external tilesets it names, TSX or TSJ,
// relative to the map's folder; each file's notation is told by its content, not its name.
// Each file is read once, however many times the map names it, and all of them together
// within `maxBytes`.
TiledMapRead readTiledMap(const std::string& path, TiledMap& map, std::size_t maxBytes = core::maxReadBytes);

// The file of an external tileset of the map at `mapPath`, which names it relative to
// the map's folder.
std::string tilesetPath(const std::string& mapPath, const TiledTileset& tileset);

// The picture of a tileset of the map at `mapPath`: an embedded tileset names it
// relative to the map's folder, a tileset file relative to its own.
std::string tilesetPicturePath(const std::string& mapPath, const TiledTileset& tileset);

} // namespace interchange
