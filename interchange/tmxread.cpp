#include "tmxread.h"

#include "chunks.h"
#include "layerdata.h"
#include "quotedtext.h"

#include <pugixml.hpp>

#include <charconv>
#include <optional>

namespace interchange {

namespace {

// A whole-number attribute; an absent one gives `fallback`, a malformed one an error.
template <typename Number>
bool readNumber(pugi::xml_node node, const char* name, Number& value, std::string& error, std::optional<Number> fallback = {})
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        if (fallback) {
            value = *fallback;
            return true;
        }
        error = std::string("<") + node.name() + "> has no " + name;
        return false;
    }
    const std::string_view text = attribute.value();
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size()) {
        error = std::string("<") + node.name() + "> has " + name + "=\"" + std::string(text) + "\", no whole number of 32 bits";
        return false;
    }
    return true;
}

std::string readTilesetNode(pugi::xml_node node, TiledTileset& tileset)
{
    std::string error;
    tileset.name = node.attribute("name").value();
    if (!readNumber(node, "tilewidth", tileset.tileWidth, error, {0}) || !readNumber(node, "tileheight", tileset.tileHeight, error, {0})
        || !readNumber(node, "tilecount", tileset.tileCount, error, {0}) || !readNumber(node, "columns", tileset.columns, error, {0}))
        return error;
    if (const pugi::xml_node image = node.child("image")) {
        tileset.image = image.attribute("source").value();
        if (!readNumber(image, "width", tileset.imageWidth, error, {0}) || !readNumber(image, "height", tileset.imageHeight, error, {0}))
            return error;
    }
    return {};
}

// The gids of a <data> or <chunk> node of `count` cells, in the data's format.
std::string readGids(pugi::xml_node node, pugi::xml_node data, std::size_t count, std::vector<std::uint32_t>& gids)
{
    const pugi::xml_attribute encoding = data.attribute("encoding");
    if (!encoding) {
        // The oldest form: one <tile gid="..."/> a cell.
        if (count > maxLayerGids)
            return "it has " + std::to_string(count) + " tiles, more than the " + std::to_string(maxLayerGids) + " of the largest terrain";
        gids.clear();
        gids.reserve(count);
        std::string error;
        for (const pugi::xml_node tile : node.children("tile")) {
            if (gids.size() == count)
                return "its <tile> elements are more than its " + std::to_string(count) + " cells";
            std::uint32_t gid = 0;
            if (!readNumber(tile, "gid", gid, error, {0u}))
                return error;
            gids.push_back(gid);
        }
        if (gids.size() != count)
            return "it has " + std::to_string(gids.size()) + " <tile> elements for its " + std::to_string(count) + " cells";
        return {};
    }
    LayerEncoding layerEncoding{};
    LayerCompression layerCompression{};
    if (const std::string error = layerFormatOf(encoding.value(), data.attribute("compression").value(), layerEncoding, layerCompression);
        !error.empty())
        return error;
    return decodeLayerData(node.child_value(), layerEncoding, layerCompression, count, gids);
}

std::string readChunks(pugi::xml_node data, TiledLayer& layer)
{
    std::vector<ChunkPlace> places;
    std::string error;
    for (const pugi::xml_node chunk : data.children("chunk")) {
        std::int32_t x = 0, y = 0, width = 0, height = 0;
        if (!readNumber(chunk, "x", x, error) || !readNumber(chunk, "y", y, error) || !readNumber(chunk, "width", width, error)
            || !readNumber(chunk, "height", height, error))
            return error;
        places.push_back({x, y, width, height});
    }
    if (error = coverChunks(places, layer); !error.empty())
        return error;
    std::vector<std::uint32_t> gids;
    std::size_t index = 0;
    for (const pugi::xml_node chunk : data.children("chunk")) {
        const ChunkPlace& place = places[index++];
        if (error = readGids(chunk, data, std::size_t(place.width * place.height), gids); !error.empty())
            return "its chunk at (" + std::to_string(place.x) + ", " + std::to_string(place.y) + "): " + error;
        placeChunk(place, gids, layer);
    }
    return {};
}

std::string readLayer(pugi::xml_node node, bool infinite, TiledLayer& layer)
{
    layer.name = node.attribute("name").value();
    const pugi::xml_node data = node.child("data");
    if (!data)
        return "it has no <data>";
    if (infinite)
        return readChunks(data, layer);
    std::string error;
    if (!readNumber(node, "width", layer.width, error) || !readNumber(node, "height", layer.height, error))
        return error;
    if (error = layerSizeRefusal(layer.width, layer.height); !error.empty())
        return error;
    return readGids(data, data, std::size_t(layer.width) * std::size_t(layer.height), layer.gids);
}

// The tile layers below `parent`, groups entered, in the file's order.
std::string readLayers(pugi::xml_node parent, bool infinite, std::vector<TiledLayer>& layers, std::size_t& gidsRead, int depth = 0)
{
    if (depth > maxGroupDepth)
        return groupDepthRefusal();
    for (const pugi::xml_node node : parent.children()) {
        if (std::string_view(node.name()) == "group") {
            if (std::string error = readLayers(node, infinite, layers, gidsRead, depth + 1); !error.empty())
                return error;
        } else if (std::string_view(node.name()) == "layer") {
            TiledLayer& layer = layers.emplace_back();
            if (const std::string error = readLayer(node, infinite, layer); !error.empty())
                return "layer " + core::quotedText(layer.name) + ": " + error;
            gidsRead += layer.gids.size();
            if (std::string error = mapGidsRefusal(gidsRead); !error.empty())
                return error;
        }
    }
    return {};
}

// Parses `bytes` in place: the document's texts point into them.
std::string parseDocument(std::string& bytes, pugi::xml_document& document, const char* root)
{
    const pugi::xml_parse_result result = document.load_buffer_inplace(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        return "it is not well-formed XML (" + std::string(result.description()) + " at byte " + std::to_string(result.offset) + ")";
    if (std::string_view(document.document_element().name()) != root)
        return std::string("its root element is not <") + root + ">";
    return {};
}

} // namespace

std::string parseTmx(std::string_view bytes, TiledMap& map)
{
    std::string copy(bytes);
    return parseTmxInPlace(copy, map);
}

std::string parseTmxInPlace(std::string& bytes, TiledMap& map)
{
    map = {};
    pugi::xml_document document;
    if (std::string error = parseDocument(bytes, document, "map"); !error.empty())
        return error;
    const pugi::xml_node root = document.document_element();
    std::string error;
    if (!readNumber(root, "width", map.width, error) || !readNumber(root, "height", map.height, error)
        || !readNumber(root, "tilewidth", map.tileWidth, error, {0}) || !readNumber(root, "tileheight", map.tileHeight, error, {0}))
        return error;
    int infinite = 0;
    if (!readNumber(root, "infinite", infinite, error, {0}))
        return error;
    map.infinite = infinite != 0;
    for (const pugi::xml_node node : root.children("tileset")) {
        TiledTileset& tileset = map.tilesets.emplace_back();
        if (!readNumber(node, "firstgid", tileset.firstGid, error))
            return error;
        tileset.source = node.attribute("source").value();
        if (tileset.source.empty())
            if (error = readTilesetNode(node, tileset); !error.empty())
                return "tileset " + core::quotedText(tileset.name) + ": " + error;
    }
    std::size_t gidsRead = 0;
    return readLayers(root, map.infinite, map.layers, gidsRead);
}

std::string parseTsx(std::string_view bytes, TiledTileset& tileset)
{
    pugi::xml_document document;
    std::string copy(bytes);
    if (std::string error = parseDocument(copy, document, "tileset"); !error.empty())
        return error;
    return readTilesetNode(document.document_element(), tileset);
}

} // namespace interchange
