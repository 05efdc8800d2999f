/*
 * Checks the JSON text that formatTmj makes of a TiledMap, and the choice of a map format from a
 * file name. The text is parsed again and compared as JSON, so blanks and the order of keys are
 * free, while values, their types and the order of lists are fixed.
 */
#include "tiledformat.h"
#include "tmjwrite.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace interchange;

TEST(TmjWrite, WritesTheMapWithAnEmbeddedTilesetAndEachLayersData)
{
    TiledMap map;
    map.width = 2;
    map.height = 1;
    map.layers.push_back({"terrain", 2, 1, {3, 0}});
    // The name looks like a data member, quotes included, so a writer that searched its own text
    // for the place of the tiles would hit the wrong one. Both gids lie beyond the 16 tiles of the
    // tileset and still have to come out unchanged.
    map.layers.push_back({"\"data\":[]", 2, 1, {1000, 17}});
    TiledTileset tileset;
    tileset.name = "textures";
    tileset.image = "dir \"x\"/t.png";
    tileset.imageWidth = 512;
    tileset.imageHeight = 32;
    tileset.columns = 16;
    tileset.tileCount = 16;
    // Values are held as strings beside a type name, and the writer has to turn them into JSON
    // values: "-12" becomes the number -12, while "sand" stays a string.
    tileset.tileProperties[2] = {{"collision", "bool", "true"}};
    tileset.tileProperties[3] = {{"collision", "bool", "false"}, {"cost", "int", "-12"}, {"speed", "float", "0.5"}, {"kind", "string", "sand"}};
    map.tilesets.push_back(tileset);

    const std::string text = formatTmj(map);
    EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(R"({
        "type": "map", "version": "1.8", "orientation": "orthogonal", "renderorder": "right-down",
        "width": 2, "height": 1, "tilewidth": 32, "tileheight": 32, "infinite": false,
        "nextlayerid": 3, "nextobjectid": 1,
        "layers": [{"id": 1, "name": "terrain", "type": "tilelayer", "x": 0, "y": 0, "width": 2, "height": 1,
                    "opacity": 1, "visible": true, "data": [3, 0]},
                   {"id": 2, "name": "\"data\":[]", "type": "tilelayer", "x": 0, "y": 0, "width": 2, "height": 1,
                    "opacity": 1, "visible": true, "data": [1000, 17]}],
        "tilesets": [{"firstgid": 1, "name": "textures", "image": "dir \"x\"/t.png", "imagewidth": 512, "imageheight": 32,
                      "tilewidth": 32, "tileheight": 32, "tilecount": 16, "columns": 16, "margin": 0, "spacing": 0,
                      "tiles": [{"id": 2, "properties": [{"name": "collision", "type": "bool", "value": true}]},
                                {"id": 3, "properties": [{"name": "collision", "type": "bool", "value": false},
                                                         {"name": "cost", "type": "int", "value": -12},
                                                         {"name": "speed", "type": "float", "value": 0.5},
                                                         {"name": "kind", "type": "string", "value": "sand"}]}]}]
    })"));
    // Parsing ignores trailing blanks, so the final newline needs a check on the text itself.
    EXPECT_EQ(text.back(), '\n');
}

TEST(TiledFormat, IsChosenByTheExtensionInAnyCase)
{
    // Only the last path component counts, so dir.tmj/a.TMX is tmx. A bare .tmj is accepted too,
    // though the extension() of std::filesystem would be empty for it.
    const std::vector<std::pair<std::string, std::optional<TiledFormat>>> cases = {
        {"a.tmx", TiledFormat::tmx}, {"dir.tmj/a.TMX", TiledFormat::tmx}, {"a.Tmj", TiledFormat::tmj},
        {".tmj", TiledFormat::tmj}, {"a.json", std::nullopt}, {"a.tmx.png", std::nullopt}, {"tmx", std::nullopt}};
    for (const auto& [path, format] : cases)
        EXPECT_EQ(tiledFormatOf(path), format) << path;
}
