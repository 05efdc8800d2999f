/*
 * Builds a TMX document in memory with pugixml and returns it as one string. formatTmx lays down
 * the map element, lets addTileset append each tileset, then adds one element per layer holding an
 * empty data element as a marker. StringWriter collects the saved text, and withLayerData is then
 * given that text with the marker, the layers and appendGidRows to bring in the cell numbers. The
 * order of the layers in the map fixes their ids.
 */
#include "tmxwrite.h"

#include "gidtext.h"

#include <pugixml.hpp>

namespace interchange {

namespace {

class StringWriter : public pugi::xml_writer {
public:
    std::string text;
    // pugixml hands over the text in pieces as its buffer fills, so a call has to append to what
    // is there, not replace it.
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

void addTileset(pugi::xml_node mapNode, const TiledTileset& tileset)
{
    auto node = mapNode.append_child("tileset");
    node.append_attribute("firstgid") = tileset.firstGid;
    // A tileset with a source is written as a reference: firstgid and source, with none of the
    // fields below.
    if (!tileset.source.empty()) {
        node.append_attribute("source") = tileset.source.c_str();
        return;
    }
    node.append_attribute("name") = tileset.name.c_str();
    node.append_attribute("tilewidth") = tileset.tileWidth;
    node.append_attribute("tileheight") = tileset.tileHeight;
    node.append_attribute("tilecount") = tileset.tileCount;
    node.append_attribute("columns") = tileset.columns;
    auto image = node.append_child("image");
    image.append_attribute("source") = tileset.image.c_str();
    image.append_attribute("width") = tileset.imageWidth;
    image.append_attribute("height") = tileset.imageHeight;
    for (const auto& [id, properties] : tileset.tileProperties) {
        auto tile = node.append_child("tile");
        tile.append_attribute("id") = id;
        auto list = tile.append_child("properties");
        for (const auto& property : properties) {
            auto item = list.append_child("property");
            item.append_attribute("name") = property.name.c_str();
            // TMX takes a property without a type as a string, so that type is left out.
            if (property.type != "string")
                item.append_attribute("type") = property.type.c_str();
            item.append_attribute("value") = property.value.c_str();
        }
    }
}

} // namespace

std::string formatTmx(const TiledMap& map)
{
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";

    auto mapNode = document.append_child("map");
    mapNode.append_attribute("version") = "1.8";
    mapNode.append_attribute("orientation") = "orthogonal";
    mapNode.append_attribute("renderorder") = "right-down";
    mapNode.append_attribute("width") = map.width;
    mapNode.append_attribute("height") = map.height;
    mapNode.append_attribute("tilewidth") = map.tileWidth;
    mapNode.append_attribute("tileheight") = map.tileHeight;
    mapNode.append_attribute("infinite") = 0;
    // Ids run from 1, so three layers take 1, 2 and 3 and the next free one is 4.
    mapNode.append_attribute("nextlayerid") = map.layers.size() + 1;
    mapNode.append_attribute("nextobjectid") = 1;

    for (const auto& tileset : map.tilesets)
        addTileset(mapNode, tileset);

    int layerId = 1;
    for (const auto& layer : map.layers) {
        auto node = mapNode.append_child("layer");
        node.append_attribute("id") = layerId++;
        node.append_attribute("name") = layer.name.c_str();
        node.append_attribute("width") = layer.width;
        node.append_attribute("height") = layer.height;
        // Left empty here: the data goes straight into the text below, not through the
        // document, which would copy megabytes of it twice.
        auto data = node.append_child("data");
        data.append_attribute("encoding") = "csv";
        // The empty text child makes pugixml print separate start and end tags instead of one
        // self-closed tag, which emptyData would not match.
        data.append_child(pugi::node_pcdata);
    }

    StringWriter writer;
    document.save(writer, " ", pugi::format_default, pugi::encoding_utf8);
    // Text and attributes escape '<', so this tag is only ever an empty data element.
    const std::string_view emptyData = "<data encoding=\"csv\"></data>";
    // The offset passed is 21, just behind the start tag and before the end tag.
    return withLayerData(writer.text, emptyData, emptyData.find("</"), map.layers,
        [](std::string& into, const TiledLayer& layer) { appendGidRows(into, layer.gids, layer.width); });
}

} // namespace interchange
