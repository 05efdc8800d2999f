#include "tiledread.h"

#include "notation.h"
#include "tmjread.h"
#include "tmxread.h"

#include "fileio.h"

#include <filesystem>

namespace interchange {

namespace {

TiledMapRead readTileset(const std::string& mapPath, TiledTileset& tileset)
{
    const std::string path = tilesetPath(mapPath, tileset);
    std::string bytes;
    if (auto error = core::readWholeFile(path, bytes))
        return {std::move(error), {}};
    const std::optional<Notation> notation = notationOf(bytes);
    if (!notation)
        return {{}, path + ": it is neither a TSX nor a TSJ tileset"};
    if (const std::string error = *notation == Notation::xml ? parseTsx(bytes, tileset) : parseTsj(bytes, tileset); !error.empty())
        return {{}, path + ": " + error};
    return {};
}

} // namespace

std::string tilesetPath(const std::string& mapPath, const TiledTileset& tileset)
{
    return (std::filesystem::path(mapPath).parent_path() / tileset.source).string();
}

TiledMapRead readTiledMap(const std::string& path, TiledMap& map)
{
    std::string bytes;
    if (auto error = core::readWholeFile(path, bytes))
        return {std::move(error), {}};
    const std::optional<Notation> notation = notationOf(bytes);
    if (!notation)
        return {{}, path + ": it is neither a TMX nor a TMJ map"};
    if (const std::string error = *notation == Notation::xml ? parseTmxInPlace(bytes, map) : parseTmj(bytes, map); !error.empty())
        return {{}, path + ": " + error};
    for (TiledTileset& tileset : map.tilesets)
        if (!tileset.source.empty())
            if (TiledMapRead read = readTileset(path, tileset); !read.ok())
                return read;
    return {};
}

} // namespace interchange
