/*
 * Turns the parts that gatherTmjParts collected from a JSON map or tileset into a TiledMap or a
 * TiledTileset. parseTmj reads the map's numbers first, then the tilesets, then the layers, since
 * the map's "infinite" flag decides whether a layer is read from one "data" or from chunks. Both
 * ways end in readGids, which takes the gids from the layer's store or decodes them from text. A
 * reason for failure travels up as a string, empty on success, and the callers put the chunk,
 * layer or tileset in front of it. The gathered parts are moved from on the way, so they serve one
 * conversion.
 */
#include "tmjread.h"

#include "chunks.h"
#include "jsonmembers.h"
#include "layerdata.h"
#include "quotedtext.h"
#include "tmjparts.h"

namespace interchange {

namespace {

// Leaves the first gid and the source alone: parseTmj sets them itself, and parseTsj keeps what
// its caller had there.
std::string readTilesetObject(TmjTileset& read, TiledTileset& tileset)
{
    const Json& object = read.members;
    tileset.imageTileIds = imageTileIdsOf(std::move(read.imageTileIds));
    std::string error;
    // The name is set before a number can fail, because parseTmj quotes it in the message.
    tileset.name = textOf(object, "name");
    tileset.image = textOf(object, "image");
    if (!readNumber(object, "tilewidth", tileset.tileWidth, error, {0}) || !readNumber(object, "tileheight", tileset.tileHeight, error, {0})
        || !readNumber(object, "tilecount", tileset.tileCount, error, {0}) || !readNumber(object, "columns", tileset.columns, error, {0})
        || !readNumber(object, "imagewidth", tileset.imageWidth, error, {0})
        || !readNumber(object, "imageheight", tileset.imageHeight, error, {0}) || !readNumber(object, "margin", tileset.margin, error, {0})
        || !readNumber(object, "spacing", tileset.spacing, error, {0}))
        return error;
    return {};
}

// The gids of a layer's or chunk's "data" of `count` cells: an array of numbers, or a
// string in the layer's encoding and compression.
std::string readGids(TmjLayer& layer, const TmjData& data, std::size_t count, std::vector<std::uint32_t>& gids)
{
    // Checked before the data is looked at, so that no decoding starts for a cell count over the
    // limit.
    if (count > maxLayerGids)
        return "it has " + std::to_string(count) + " tiles, more than the " + std::to_string(maxLayerGids) + " of the largest terrain";
    switch (data.kind) {
    case TmjData::Kind::absent:
        return "it has no \"data\"";
    // For [1, -2, 3] the gatherer keeps "-2" as the text, and the message quotes it.
    case TmjData::Kind::notTile:
        return "its data holds " + data.text + " where a tile number belongs";
    case TmjData::Kind::other:
        return "its data is neither an array nor a string";
    case TmjData::Kind::gids:
        // The count must match exactly: a layer of 3 by 2 needs 6 gids, and neither 5 nor 7 will
        // do. Chunks share their layer's store, so two full chunks of 16 by 16 start at 0 and 256,
        // and each copies its own 256.
        if (data.count != count)
            return "its data holds " + std::to_string(data.count) + " tiles instead of " + std::to_string(count);
        // The data of a layer without chunks is all its store holds: taken, not copied.
        if (!layer.hasChunks && data.from == 0 && count == layer.gids.size())
            gids = std::move(layer.gids);
        else
            gids.assign(layer.gids.begin() + std::ptrdiff_t(data.from), layer.gids.begin() + std::ptrdiff_t(data.from + count));
        return {};
    case TmjData::Kind::text:
        break;
    }
    // A string without an encoding is read as "csv".
    const std::string encoding = textOf(layer.members, "encoding");
    LayerEncoding layerEncoding{};
    LayerCompression layerCompression{};
    if (const std::string error = layerFormatOf(encoding.empty() ? "csv" : encoding, textOf(layer.members, "compression"), layerEncoding, layerCompression);
        !error.empty())
        return error;
    return decodeLayerData(data.text, layerEncoding, layerCompression, count, gids);
}

// The places of all chunks go through coverChunks before the first gid is placed.
std::string readChunks(TmjLayer& parts, TiledLayer& layer)
{
    if (!parts.hasChunks)
        return "its infinite layer has no \"chunks\"";
    // The gatherer keeps no chunk after the first problem, so the list may be incomplete here and
    // must not be used.
    if (!parts.chunkProblem.empty())
        return parts.chunkProblem;
    std::vector<ChunkPlace> places;
    places.reserve(parts.chunks.size());
    for (const TmjChunk& chunk : parts.chunks)
        places.push_back(chunk.place);
    if (std::string error = coverChunks(places, layer); !error.empty())
        return error;
    // One buffer serves all chunks; readGids copies into it and leaves the store whole for the
    // next one, as hasChunks is set.
    std::vector<std::uint32_t> gids;
    for (const TmjChunk& chunk : parts.chunks) {
        const ChunkPlace& place = chunk.place;
        if (std::string error = readGids(parts, chunk.data, std::size_t(place.width * place.height), gids); !error.empty())
            return "its chunk at (" + std::to_string(place.x) + ", " + std::to_string(place.y) + "): " + error;
        placeChunk(place, gids, layer);
    }
    return {};
}

std::string readLayer(TmjLayer& parts, bool infinite, TiledLayer& layer)
{
    // The layer's own "width" and "height" are not read in an infinite map.
    if (infinite)
        return readChunks(parts, layer);
    std::string error;
    if (!readNumber(parts.members, "width", layer.width, error) || !readNumber(parts.members, "height", layer.height, error))
        return error;
    // Comes before the multiplication below, where a negative side would turn into a huge
    // std::size_t.
    if (error = layerSizeRefusal(layer.width, layer.height); !error.empty())
        return error;
    return readGids(parts, parts.data, std::size_t(layer.width) * std::size_t(layer.height), layer.gids);
}

} // namespace

// Clears `map` first; after a failure it holds whatever was read up to there.
std::string parseTmj(const std::string& bytes, TiledMap& map)
{
    map = {};
    TmjParts parts;
    if (std::string error = gatherTmjParts(bytes, false, parts); !error.empty())
        return error;
    std::string error;
    if (!readNumber(parts.members, "width", map.width, error) || !readNumber(parts.members, "height", map.height, error)
        || !readNumber(parts.members, "tilewidth", map.tileWidth, error, {0})
        || !readNumber(parts.members, "tileheight", map.tileHeight, error, {0}))
        return error;
    // Only a JSON true makes the map infinite; 1 or "true" leaves it finite.
    const auto infinite = parts.members.find("infinite");
    map.infinite = infinite != parts.members.end() && infinite->is_boolean() && infinite->get<bool>();
    if (const std::string orientation = textOf(parts.members, "orientation"); !orientation.empty())
        map.orientation = orientation;
    for (TmjTileset& read : parts.tilesets) {
        TiledTileset& tileset = map.tilesets.emplace_back();
        if (!readNumber(read.members, "firstgid", tileset.firstGid, error))
            return "a tileset: " + error;
        // A tileset with a source gives just its first gid and that source; its other members are
        // not looked at.
        tileset.source = textOf(read.members, "source");
        if (tileset.source.empty())
            if (error = readTilesetObject(read, tileset); !error.empty())
                return "tileset " + core::quotedText(tileset.name) + ": " + error;
    }
    std::size_t gidsRead = 0;
    for (TmjLayer& layerParts : parts.layers) {
        TiledLayer& layer = map.layers.emplace_back();
        layer.name = textOf(layerParts.members, "name");
        if (error = readLayer(layerParts, map.infinite, layer); !error.empty())
            return "layer " + core::quotedText(layer.name) + ": " + error;
        // Frees the gathered layer before the next one is converted, so that the two forms of the
        // whole map are not held together.
        layerParts = {};
        // The gatherer counted only gids written as arrays. Those decoded from text are first
        // counted here, against the same limit for the map.
        gidsRead += layer.gids.size();
        if (error = mapGidsRefusal(gidsRead); !error.empty())
            return error;
    }
    return {};
}

std::string parseTsj(const std::string& bytes, TiledTileset& tileset)
{
    TmjParts parts;
    if (std::string error = gatherTmjParts(bytes, true, parts); !error.empty())
        return error;
    // There is a front: a successful gathering has closed the root object, which stores it as a
    // tileset.
    return readTilesetObject(parts.tilesets.front(), tileset);
}

} // namespace interchange
