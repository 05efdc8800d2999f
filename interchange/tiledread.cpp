/*
 * Loads a tile map in two stages: first the map file, then the external tilesets it names, whose
 * content fills the map's own tileset entries. One byte budget runs through both: the map's size
 * comes off first, then that of each tileset file read. The first failure ends the load and may
 * leave the map partly filled.
 */
#include "tiledread.h"

#include "notation.h"
#include "tmjread.h"
#include "tmxread.h"

#include "fileio.h"

#include <filesystem>
#include <map>

namespace interchange {

namespace {

// Reads the tilesets of one map, each file once, within what is left of the import's bytes.
class TilesetFiles {
public:
    TilesetFiles(const std::string& mapPath, std::size_t maxBytes, std::size_t bytesLeft)
        : mapPath_(mapPath)
        , maxBytes_(maxBytes)
        , bytesLeft_(bytesLeft)
    {
    }

    TiledMapRead read(TiledTileset& tileset)
    {
        const std::string path = tilesetPath(mapPath_, tileset);
        // Normalized by text alone, so that "sets/../a.tsx" and "a.tsx" share one entry; links on
        // disk are not followed.
        const std::string key = std::filesystem::path(path).lexically_normal().string();
        if (const auto known = read_.find(key); known != read_.end()) {
            takeContent(known->second, tileset);
            return {};
        }
        std::string bytes;
        if (auto error = core::readWholeFile(path, bytes, bytesLeft_)) {
            // With part of the budget already spent, the file may be small enough by itself, so
            // the message blames the total instead.
            if (error->code == std::errc::file_too_large && bytesLeft_ < maxBytes_)
                return {{}, path + ": it takes the map and its tilesets past the " + std::to_string(maxBytes_ >> 20) + " MB that one import reads"};
            return {std::move(error), {}};
        }
        bytesLeft_ -= bytes.size();
        const std::optional<Notation> notation = notationOf(bytes);
        if (!notation)
            return {{}, path + ": it is neither a TSX nor a TSJ tileset"};
        if (const std::string error = *notation == Notation::xml ? parseTsx(bytes, tileset) : parseTsj(bytes, tileset); !error.empty())
            return {{}, path + ": " + error};
        // Stored only after a successful parse; the first gid and source kept with it are this
        // entry's, which takeContent replaces for later ones.
        read_.emplace(key, tileset);
        return {};
    }

private:
    // A tileset named again keeps its own first gid and source, and takes the rest.
    static void takeContent(const TiledTileset& from, TiledTileset& to)
    {
        TiledTileset content = from;
        content.firstGid = to.firstGid;
        // The source must be moved out before `to` is overwritten below.
        content.source = std::move(to.source);
        to = std::move(content);
    }

    // A reference: the path given to the constructor must outlive this object.
    const std::string& mapPath_;
    const std::size_t maxBytes_;
    std::size_t bytesLeft_;
    std::map<std::string, TiledTileset> read_;
};

} // namespace

std::string tilesetPath(const std::string& mapPath, const TiledTileset& tileset)
{
    // An absolute source replaces the map's folder, as the path operator does.
    return (std::filesystem::path(mapPath).parent_path() / tileset.source).string();
}

std::string tilesetPicturePath(const std::string& mapPath, const TiledTileset& tileset)
{
    // For "maps/a.tmx" with source "sets/t.tsx" and image "t.png", the result is
    // "maps/sets/t.png"; embedded, it is "maps/t.png".
    const std::filesystem::path holder = tileset.source.empty() ? mapPath : tilesetPath(mapPath, tileset);
    return (holder.parent_path() / tileset.image).string();
}

TiledMapRead readTiledMap(const std::string& path, TiledMap& map, std::size_t maxBytes)
{
    std::string bytes;
    if (auto error = core::readWholeFile(path, bytes, maxBytes))
        return {std::move(error), {}};
    const std::optional<Notation> notation = notationOf(bytes);
    if (!notation)
        return {{}, path + ": it is neither a TMX nor a TMJ map"};
    // The TMX reader empties the bytes as soon as its parser holds them.
    TilesetFiles tilesets(path, maxBytes, maxBytes - bytes.size());
    if (const std::string error = *notation == Notation::xml ? parseTmxInPlace(bytes, map) : parseTmj(bytes, map); !error.empty())
        return {{}, path + ": " + error};
    // Swapping with an empty string releases the map's buffer before the tilesets are read, which
    // clear() need not do.
    std::string().swap(bytes);
    for (TiledTileset& tileset : map.tilesets)
        if (!tileset.source.empty())
            if (TiledMapRead read = tilesets.read(tileset); !read.ok())
                return read;
    return {};
}

} // namespace interchange
