/*
 * Compares the whole text that formatTmx makes of a small map with the expected file, character by
 * character, so indentation, attribute order and line ends count too. A change to twoByThreeMap
 * has to be matched in the expected text.
 */
#include "tmxwrite.h"

#include <gtest/gtest.h>

using namespace interchange;

namespace {

TiledMap twoByThreeMap()
{
    TiledMap map;
    map.width = 2;
    map.height = 3;
    map.layers.push_back({"terrain", 2, 3, {1, 2, 3, 0, 17, 1}});
    // The name looks like the writer's own data element, so it shows whether names are escaped and
    // the CSV goes to its proper place. A layer keeps its own size, here 1 × 1 in a map of 2 × 3.
    map.layers.push_back({"<data encoding=\"csv\"></data>", 1, 1, {1000}});
    TiledTileset tileset;
    tileset.name = "a&b";
    tileset.image = "a&b.png";
    tileset.imageWidth = 512;
    tileset.imageHeight = 64;
    tileset.columns = 16;
    tileset.tileCount = 32;
    // Of the 32 tiles only those with properties get a tile element, in the order of their ids.
    tileset.tileProperties[2] = {{"collision", "bool", "true"}};
    tileset.tileProperties[16] = {{"collision", "bool", "false"}};
    map.tilesets.push_back(tileset);
    return map;
}

} // namespace

TEST(TmxWrite, WritesTheMapWithAnEmbeddedTilesetAndEachLayersCsvRows)
{
    // Each CSV row but the last ends in a comma: a width of 2 cuts 1, 2, 3, 0, 17, 1 into three
    // rows. The next layer id is 3, one past the two layers.
    EXPECT_EQ(formatTmx(twoByThreeMap()),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"2\" height=\"3\" "
        "tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"3\" nextobjectid=\"1\">\n"
        " <tileset firstgid=\"1\" name=\"a&amp;b\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"32\" columns=\"16\">\n"
        "  <image source=\"a&amp;b.png\" width=\"512\" height=\"64\" />\n"
        "  <tile id=\"2\">\n"
        "   <properties>\n"
        "    <property name=\"collision\" type=\"bool\" value=\"true\" />\n"
        "   </properties>\n"
        "  </tile>\n"
        "  <tile id=\"16\">\n"
        "   <properties>\n"
        "    <property name=\"collision\" type=\"bool\" value=\"false\" />\n"
        "   </properties>\n"
        "  </tile>\n"
        " </tileset>\n"
        " <layer id=\"1\" name=\"terrain\" width=\"2\" height=\"3\">\n"
        "  <data encoding=\"csv\">\n1,2,\n3,0,\n17,1\n</data>\n"
        " </layer>\n"
        " <layer id=\"2\" name=\"&lt;data encoding=&quot;csv&quot;>&lt;/data>\" width=\"1\" height=\"1\">\n"
        "  <data encoding=\"csv\">\n1000\n</data>\n"
        " </layer>\n"
        "</map>\n");
}
