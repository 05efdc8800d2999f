#include "tmjread.h"

#include "chunks.h"
#include "layerdata.h"
#include "quotedtext.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

namespace interchange {

namespace {

using Json = nlohmann::json;

// A whole-number member within `Number`; an absent one gives `fallback`, a malformed
// one an error.
template <typename Number>
bool readNumber(const Json& object, const char* name, Number& value, std::string& error, std::optional<Number> fallback = {})
{
    const auto member = object.find(name);
    if (member == object.end()) {
        if (fallback) {
            value = *fallback;
            return true;
        }
        error = std::string("it has no \"") + name + "\"";
        return false;
    }
    const bool fits = member->is_number_unsigned() ? member->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<Number>::max())
        : member->is_number_integer()
        ? member->get<std::int64_t>() >= std::int64_t(std::numeric_limits<Number>::min())
            && member->get<std::int64_t>() <= std::int64_t(std::numeric_limits<Number>::max())
        : false;
    if (!fits) {
        error = std::string("its \"") + name + "\" is " + member->dump().substr(0, 24) + ", no whole number of 32 bits";
        return false;
    }
    value = member->get<Number>();
    return true;
}

std::string textOf(const Json& object, const char* name)
{
    const auto member = object.find(name);
    return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

std::string readTilesetObject(const Json& object, TiledTileset& tileset)
{
    std::string error;
    tileset.name = textOf(object, "name");
    tileset.image = textOf(object, "image");
    if (!readNumber(object, "tilewidth", tileset.tileWidth, error, {0}) || !readNumber(object, "tileheight", tileset.tileHeight, error, {0})
        || !readNumber(object, "tilecount", tileset.tileCount, error, {0}) || !readNumber(object, "columns", tileset.columns, error, {0})
        || !readNumber(object, "imagewidth", tileset.imageWidth, error, {0})
        || !readNumber(object, "imageheight", tileset.imageHeight, error, {0}))
        return error;
    return {};
}

// The gids of a layer's or chunk's "data" of `count` cells: an array of numbers, or a
// string in the layer's encoding and compression.
std::string readGids(const Json& layer, const Json& holder, std::size_t count, std::vector<std::uint32_t>& gids)
{
    if (count > maxLayerGids)
        return "it has " + std::to_string(count) + " tiles, more than the " + std::to_string(maxLayerGids) + " of the largest terrain";
    const auto data = holder.find("data");
    if (data == holder.end())
        return "it has no \"data\"";
    if (data->is_array()) {
        if (data->size() != count)
            return "its data holds " + std::to_string(data->size()) + " tiles instead of " + std::to_string(count);
        gids.clear();
        gids.reserve(count);
        for (const Json& gid : *data) {
            if (!gid.is_number_unsigned() || gid.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
                return "its data holds " + gid.dump().substr(0, 24) + " where a tile number belongs";
            gids.push_back(gid.get<std::uint32_t>());
        }
        return {};
    }
    if (!data->is_string())
        return "its data is neither an array nor a string";
    const std::string encoding = textOf(layer, "encoding");
    LayerEncoding layerEncoding{};
    LayerCompression layerCompression{};
    if (const std::string error = layerFormatOf(encoding.empty() ? "csv" : encoding, textOf(layer, "compression"), layerEncoding, layerCompression);
        !error.empty())
        return error;
    return decodeLayerData(data->get_ref<const std::string&>(), layerEncoding, layerCompression, count, gids);
}

std::string readChunks(const Json& object, TiledLayer& layer)
{
    const auto chunks = object.find("chunks");
    if (chunks == object.end() || !chunks->is_array())
        return "its infinite layer has no \"chunks\"";
    std::vector<ChunkPlace> places;
    std::string error;
    for (const Json& chunk : *chunks) {
        std::int32_t x = 0, y = 0, width = 0, height = 0;
        if (!chunk.is_object())
            return "it has a chunk that is no object";
        if (!readNumber(chunk, "x", x, error) || !readNumber(chunk, "y", y, error) || !readNumber(chunk, "width", width, error)
            || !readNumber(chunk, "height", height, error))
            return "a chunk: " + error;
        places.push_back({x, y, width, height});
    }
    if (error = coverChunks(places, layer); !error.empty())
        return error;
    std::vector<std::uint32_t> gids;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (error = readGids(object, (*chunks)[i], std::size_t(places[i].width * places[i].height), gids); !error.empty())
            return "its chunk at (" + std::to_string(places[i].x) + ", " + std::to_string(places[i].y) + "): " + error;
        placeChunk(places[i], gids, layer);
    }
    return {};
}

std::string readLayer(const Json& object, bool infinite, TiledLayer& layer)
{
    if (infinite)
        return readChunks(object, layer);
    std::string error;
    if (!readNumber(object, "width", layer.width, error) || !readNumber(object, "height", layer.height, error))
        return error;
    if (error = layerSizeRefusal(layer.width, layer.height); !error.empty())
        return error;
    return readGids(object, object, std::size_t(layer.width) * std::size_t(layer.height), layer.gids);
}

std::string readLayers(const Json& holder, bool infinite, std::vector<TiledLayer>& layers, std::size_t& gidsRead, int depth = 0)
{
    if (depth > maxGroupDepth)
        return groupDepthRefusal();
    const auto list = holder.find("layers");
    if (list == holder.end())
        return {};
    if (!list->is_array())
        return "its \"layers\" is no array";
    for (const Json& object : *list) {
        if (!object.is_object())
            return "it has a layer that is no object";
        const std::string type = textOf(object, "type");
        if (type == "group") {
            if (std::string error = readLayers(object, infinite, layers, gidsRead, depth + 1); !error.empty())
                return error;
        } else if (type == "tilelayer") {
            TiledLayer& layer = layers.emplace_back();
            layer.name = textOf(object, "name");
            if (const std::string error = readLayer(object, infinite, layer); !error.empty())
                return "layer " + core::quotedText(layer.name) + ": " + error;
            gidsRead += layer.gids.size();
            if (std::string error = mapGidsRefusal(gidsRead); !error.empty())
                return error;
        }
    }
    return {};
}

std::string parseObject(std::string_view bytes, Json& object)
{
    object = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (object.is_discarded())
        return "it is not well-formed JSON";
    if (!object.is_object())
        return "it is no JSON object";
    return {};
}

} // namespace

std::string parseTmj(std::string_view bytes, TiledMap& map)
{
    map = {};
    Json root;
    if (std::string error = parseObject(bytes, root); !error.empty())
        return error;
    std::string error;
    if (!readNumber(root, "width", map.width, error) || !readNumber(root, "height", map.height, error)
        || !readNumber(root, "tilewidth", map.tileWidth, error, {0}) || !readNumber(root, "tileheight", map.tileHeight, error, {0}))
        return error;
    const auto infinite = root.find("infinite");
    map.infinite = infinite != root.end() && infinite->is_boolean() && infinite->get<bool>();
    if (const auto tilesets = root.find("tilesets"); tilesets != root.end() && tilesets->is_array()) {
        for (const Json& object : *tilesets) {
            if (!object.is_object())
                return "it has a tileset that is no object";
            TiledTileset& tileset = map.tilesets.emplace_back();
            if (!readNumber(object, "firstgid", tileset.firstGid, error))
                return "a tileset: " + error;
            tileset.source = textOf(object, "source");
            if (tileset.source.empty())
                if (error = readTilesetObject(object, tileset); !error.empty())
                    return "tileset " + core::quotedText(tileset.name) + ": " + error;
        }
    }
    std::size_t gidsRead = 0;
    return readLayers(root, map.infinite, map.layers, gidsRead);
}

std::string parseTsj(std::string_view bytes, TiledTileset& tileset)
{
    Json root;
    if (std::string error = parseObject(bytes, root); !error.empty())
        return error;
    return readTilesetObject(root, tileset);
}

} // namespace interchange
