#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace interchange {

// The part of a tile map of the TMX and TMJ formats that our files map to and from:
// orthogonal maps of tile layers over image tilesets.

// The top bits of a gid flip or rotate its tile; the rest is the tile's global number.
inline constexpr std::uint32_t flippedHorizontally = 0x80000000u;
inline constexpr std::uint32_t flippedVertically = 0x40000000u;
inline constexpr std::uint32_t flippedDiagonally = 0x20000000u;
inline constexpr std::uint32_t rotatedHexagonal120 = 0x10000000u;
inline constexpr std::uint32_t gidFlagBits = flippedHorizontally | flippedVertically | flippedDiagonally | rotatedHexagonal120;

// A custom property: its type as the formats name it ("bool", "int", "float", "string")
// and its value as the XML form writes it ("true", "12").
struct TileProperty {
    std::string name;
    std::string type;
    std::string value;
};

struct TiledTileset {
    std::uint32_t firstGid = 1;
    std::string name;
    // The tileset's file when it is external (".tsx", ".tsj"); empty when embedded.
    std::string source;
    // The picture the tiles are cut from, relative to the file that holds the tileset.
    std::string image;
    int imageWidth = 0;
    int imageHeight = 0;
    int tileWidth = 32;
    int tileHeight = 32;
    // The pixels around the tiles of the picture, and between two of them.
    int margin = 0;
    int spacing = 0;
    // 0 when the file leaves them out, as older ones do: the picture's size tells them.
    int columns = 0;
    int tileCount = 0;
    // By tile number within the tileset; tiles without properties are absent.
    std::map<int, std::vector<TileProperty>> tileProperties;
    // A collection of images, which has no picture to cut, numbers its tiles by their own
    // ids, which may leave gaps: these, in increasing order. Null for any other tileset.
    // Shared by the copies of a tileset file that a map names more than once.
    std::shared_ptr<const std::vector<std::uint32_t>> imageTileIds;
};

// The ids, in any order and maybe repeated, as a tileset's imageTileIds; null for none.
inline std::shared_ptr<const std::vector<std::uint32_t>> imageTileIdsOf(std::vector<std::uint32_t> ids)
{
    if (ids.empty())
        return nullptr;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return std::make_shared<const std::vector<std::uint32_t>>(std::move(ids));
}

// A tile layer: width × height gids in row order, 0 for an empty cell.
struct TiledLayer {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> gids;
    // The map cell of the layer's top-left corner: for an infinite map, that of its
    // chunks' bounding box, which the layer covers.
    int x = 0;
    int y = 0;
};

struct TiledMap {
    // As the file names it: "orthogonal" (also when it names none), "isometric",
    // "staggered", "hexagonal". Only the grid of cells is taken, whatever it is.
    std::string orientation = "orthogonal";
    int width = 0;
    int height = 0;
    int tileWidth = 32;
    int tileHeight = 32;
    bool infinite = false;
    std::vector<TiledLayer> layers;
    std::vector<TiledTileset> tilesets;
};

} // namespace interchange
