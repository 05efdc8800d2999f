/*
 * Writes a map as compact JSON in two stages: a tree is built with an empty data array for each
 * layer, and its text then has the gids put into those arrays. The ordered JSON type keeps keys in
 * the order they are assigned, so the order of the statements is the order in the file. The layers
 * must stay in the map's order, because the second stage goes by it.
 */
#include "tmjwrite.h"

#include "gidtext.h"

#include <nlohmann/json.hpp>

namespace interchange {

namespace {

using Json = nlohmann::ordered_json;

// The formats' property types as JSON values: booleans and numbers unquoted.
Json propertyValue(const TileProperty& property)
{
    if (property.type == "bool")
        return property.value == "true";
    // The text must begin with a number that fits: stoll, like stod below, throws otherwise.
    if (property.type == "int")
        return std::stoll(property.value);
    if (property.type == "float")
        return std::stod(property.value);
    return property.value;
}

Json tilesetJson(const TiledTileset& tileset)
{
    Json json;
    json["firstgid"] = tileset.firstGid;
    // A tileset with a source is written as a reference of two keys; its picture and tile
    // properties stay out.
    if (!tileset.source.empty()) {
        json["source"] = tileset.source;
        return json;
    }
    json["name"] = tileset.name;
    json["image"] = tileset.image;
    json["imagewidth"] = tileset.imageWidth;
    json["imageheight"] = tileset.imageHeight;
    json["tilewidth"] = tileset.tileWidth;
    json["tileheight"] = tileset.tileHeight;
    json["tilecount"] = tileset.tileCount;
    json["columns"] = tileset.columns;
    json["margin"] = 0;
    json["spacing"] = 0;
    if (!tileset.tileProperties.empty()) {
        Json tiles = Json::array();
        // The map is sorted by key, so tiles come out in rising order of id.
        for (const auto& [id, properties] : tileset.tileProperties) {
            Json list = Json::array();
            // A braced list of pairs that each start with a string becomes a JSON object.
            for (const auto& property : properties)
                list.push_back({{"name", property.name}, {"type", property.type}, {"value", propertyValue(property)}});
            tiles.push_back({{"id", id}, {"properties", std::move(list)}});
        }
        json["tiles"] = std::move(tiles);
    }
    return json;
}

} // namespace

std::string formatTmj(const TiledMap& map)
{
    Json json;
    json["type"] = "map";
    json["version"] = "1.8";
    json["orientation"] = "orthogonal";
    json["renderorder"] = "right-down";
    json["width"] = map.width;
    json["height"] = map.height;
    json["tilewidth"] = map.tileWidth;
    json["tileheight"] = map.tileHeight;
    json["infinite"] = false;
    // Ids run from 1, so three layers take 1 to 3 and the next free one is 4.
    json["nextlayerid"] = map.layers.size() + 1;
    json["nextobjectid"] = 1;

    Json layers = Json::array();
    int layerId = 1;
    for (const auto& layer : map.layers)
        layers.push_back({{"id", layerId++}, {"name", layer.name}, {"type", "tilelayer"}, {"x", 0}, {"y", 0},
            {"width", layer.width}, {"height", layer.height}, {"opacity", 1}, {"visible", true}, {"data", Json::array()}});
    json["layers"] = std::move(layers);
    Json tilesets = Json::array();
    for (const auto& tileset : map.tilesets)
        tilesets.push_back(tilesetJson(tileset));
    json["tilesets"] = std::move(tilesets);

    // Compact, and each layer's data written straight into the text, not as JSON values:
    // indented one to a line, a million gids would be a million lines. Only the layers
    // have the key "data", and a quote within a text is escaped.
    const std::string_view emptyData = "\"data\":[]";
    // The placeholder is 9 characters long, so offset 8 is the place just before its closing
    // bracket, where the gids go. This relies on dump adding no spaces; an indented dump would not
    // contain this text.
    std::string text = withLayerData(json.dump(), emptyData, emptyData.size() - 1, map.layers,
        [](std::string& into, const TiledLayer& layer) { appendGidList(into, layer.gids); });
    text += '\n';
    return text;
}

} // namespace interchange
