/*
 * Turns a path into a filled map in two steps: the map file is read and parsed, then each tileset
 * that came out with a source is read from its own file into the same entry. The order matters,
 * because the source that gives a tileset's path is known only once the map is parsed. The first
 * failure ends the work and comes back as a TiledMapRead holding either a file error or a problem
 * text.
 */
#include "tiledread.h"

#include "tiledformat.h"
#include "tmjread.h"
#include "tmxread.h"

#include "fileio.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace interchange {

namespace {

// Whether a tileset file is TSX, by its extension; nothing for neither TSX nor JSON.
std::optional<bool> tilesetIsXml(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    // Lowered first, so ".TSX" counts as ".tsx"; the lambda takes unsigned char because tolower is
    // undefined for most negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".tsx")
        return true;
    if (extension == ".tsj" || extension == ".json")
        return false;
    return std::nullopt;
}

TiledMapRead readTileset(const std::string& mapPath, TiledTileset& tileset)
{
    const std::string path = tilesetPath(mapPath, tileset);
    const std::optional<bool> isXml = tilesetIsXml(path);
    if (!isXml)
        return {{}, mapPath + ": its tileset " + tileset.source + " is neither a .tsx nor a .tsj file"};
    std::string bytes;
    if (auto error = core::readWholeFile(path, bytes))
        return {std::move(error), {}};
    if (const std::string error = *isXml ? parseTsx(bytes, tileset) : parseTsj(bytes, tileset); !error.empty())
        return {{}, path + ": " + error};
    return {};
}

} // namespace

std::string tilesetPath(const std::string& mapPath, const TiledTileset& tileset)
{
    // A map "maps/a.tmx" with source "../sets/b.tsx" gives "maps/../sets/b.tsx"; an absolute
    // source replaces the folder.
    return (std::filesystem::path(mapPath).parent_path() / tileset.source).string();
}

TiledMapRead readTiledMap(const std::string& path, TiledMap& map)
{
    const std::optional<TiledFormat> format = tiledFormatOf(path);
    if (!format)
        return {{}, path + ": neither a .tmx nor a .tmj file"};
    std::string bytes;
    if (auto error = core::readWholeFile(path, bytes))
        return {std::move(error), {}};
    // The bytes are not used after this, so the XML parser may overwrite them.
    if (const std::string error = *format == TiledFormat::tmx ? parseTmxInPlace(bytes, map) : parseTmj(bytes, map); !error.empty())
        return {{}, path + ": " + error};
    for (TiledTileset& tileset : map.tilesets)
        if (!tileset.source.empty())
            if (TiledMapRead read = readTileset(path, tileset); !read.ok())
                return read;
    return {};
}

} // namespace interchange
