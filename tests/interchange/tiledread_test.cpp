/*
 * These tests feed hand-written Tiled maps, as TMX (XML) and as TMJ (JSON), to the readers and
 * check the resulting TiledMap or the wording of the refusal. The TmxRead and TmjRead tests parse
 * text held in memory with parseTmx and parseTmj. Most TiledRead tests write maps and tilesets
 * into a temporary folder and go through readTiledMap, which also follows the tileset files a map
 * names. An empty string from a parser means success, so success is checked by comparing the
 * returned error with "". Limits are tested in both notations, so a limit changed in one reader
 * has to be changed in the other and in the expected messages here.
 */
#include "layerdata.h"
#include "packing.h"
#include "tempfolder.h"
#include "tiledread.h"
#include "tmjread.h"
#include "tmxread.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace interchange;

namespace {

// The numbers agree with each other: 512 / 32 gives 16 columns, 96 / 32 gives 3 rows, and 16 × 3
// gives the 48 tiles. Tests write it out as a tileset file of its own or splice it into a map, and
// several expect a following tileset to start at gid 49.
const char* const tilesetXml = R"(<tileset name="textures" tilewidth="32" tileheight="32" tilecount="48" columns="16">
  <image source="textures.png" width="512" height="96"/>
 </tileset>)";

// Wraps the given elements in a complete map document. The second argument replaces width and
// height together, so a caller that passes it must give both, unless the missing one is what the
// case is about; an infinite map also sets its flag there.
std::string tmx(const std::string& inside, const std::string& mapAttributes = R"(width="3" height="2")")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" )"
        + mapAttributes + R"( tilewidth="32" tileheight="32" nextlayerid="3" nextobjectid="1">
 )" + inside + "\n</map>\n";
}

// The size is fixed at 3 × 2, so the data must hold six tiles unless a refusal is wanted. Name and
// data are pasted in without escaping. Tests that need another size or chunks write their layer
// element out themselves.
std::string tmxLayer(const std::string& name, const std::string& data)
{
    return R"(<layer id="1" name=")" + name + R"(" width="3" height="2">)" + data + "</layer>";
}

} // namespace

// One layer is written in six ways, and each must give the same gids. The last gid is 0x80000006,
// which is 2147483654 in decimal: it does not fit a signed 32-bit number, so a reader that parsed
// gids as int would fail here.
TEST(TmxRead, ReadsEachLayerFormatWithItsTileset)
{
    // The uncompressed bytes of the layer, four for each gid, from which the base64 variants below
    // are made.
    const std::string raw = gidBytes({1, 2, 3, 4, 5, 0x80000006u});
    // The CSV text breaks its lines and the plain base64 text is surrounded by white space, so the
    // reader has to pass over both.
    const std::string formats[] = {
        R"(<data encoding="csv">
1,2,3,
4,5,2147483654
</data>)",
        R"(<data><tile gid="1"/><tile gid="2"/><tile gid="3"/><tile gid="4"/><tile gid="5"/><tile gid="2147483654"/></data>)",
        R"(<data encoding="base64">
   )" + encodeBase64(raw) + "\n  </data>",
        R"(<data encoding="base64" compression="zlib">)" + encodeBase64(zlibPacked(raw)) + "</data>",
        R"(<data encoding="base64" compression="gzip">)" + encodeBase64(gzipPacked(raw)) + "</data>",
        R"(<data encoding="base64" compression="zstd">)" + encodeBase64(zstdPacked(raw)) + "</data>",
    };
    for (const std::string& data : formats) {
        TiledMap map;
        // The + 9 skips the nine characters of "<tileset " at the start of tilesetXml, so that the
        // same tileset can be opened again with a firstgid attribute in front. The constant must
        // go on starting with exactly those characters.
        ASSERT_EQ(parseTmx(tmx(std::string(R"(<tileset firstgid="1" )") + (tilesetXml + 9) + "\n " + tmxLayer("ground", data)), map), "") << data;
        EXPECT_EQ(map.width, 3);
        EXPECT_EQ(map.height, 2);
        EXPECT_FALSE(map.infinite);
        ASSERT_EQ(map.tilesets.size(), 1u);
        EXPECT_EQ(map.tilesets[0].firstGid, 1u);
        EXPECT_EQ(map.tilesets[0].name, "textures");
        EXPECT_EQ(map.tilesets[0].columns, 16);
        EXPECT_EQ(map.tilesets[0].tileCount, 48);
        EXPECT_EQ(map.tilesets[0].image, "textures.png");
        // This stops the test on a wrong count, because the lines below index into the vector.
        ASSERT_EQ(map.layers.size(), 1u);
        EXPECT_EQ(map.layers[0].name, "ground");
        // The gid is compared whole: its top bit, which Tiled uses as a flip flag, stays in the
        // stored value and is not masked off by the reader.
        EXPECT_EQ(map.layers[0].gids, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 0x80000006u})) << data;
    }
}

// Layer b lies inside a group, after an object layer and before an image layer. The result is one
// flat list in document order, and the name of a nested layer does not take on that of its group.
TEST(TmxRead, FindsTileLayersInsideGroupsAndSkipsOtherLayers)
{
    const std::string csv = R"(<data encoding="csv">1,1,1,1,1,1</data>)";
    TiledMap map;
    ASSERT_EQ(parseTmx(tmx(tmxLayer("a", csv) + R"(<objectgroup id="2" name="things"/><group id="3" name="g">)" + tmxLayer("b", csv)
                           + R"(<imagelayer id="5" name="sky"/></group>)"),
                  map),
        "");
    ASSERT_EQ(map.layers.size(), 2u);
    EXPECT_EQ(map.layers[0].name, "a");
    EXPECT_EQ(map.layers[1].name, "b");
}

// The oldest maps name a document type, which is not fetched.
TEST(TmxRead, ReadsMapsThatNameADocumentType)
{
    TiledMap map;
    // The document is written out in full because tmx() has no place for a DOCTYPE between the XML
    // declaration and the root element. Naming an external type is accepted, whereas a type that
    // declares entities is refused, as the last test of these shows.
    EXPECT_EQ(parseTmx(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE map SYSTEM "http://mapeditor.org/dtd/1.0/map.dtd">
<map version="1.0" orientation="orthogonal" width="3" height="2" tilewidth="32" tileheight="32">
 )" + tmxLayer("a", R"(<data encoding="csv">1,2,3,4,5,6</data>)") + "\n</map>\n",
                  map),
        "");
    ASSERT_EQ(map.layers.size(), 1u);
    EXPECT_EQ(map.layers[0].gids.back(), 6u);
}

// Chunks at negative places, one missing: the layer is their bounding box and the
// cells no chunk covers are empty.
TEST(TmxRead, MakesAnInfiniteLayerTheBoundingBoxOfItsChunks)
{
    // Encoding and compression stand on the data element and hold for its chunks, but each chunk
    // is packed as a stream of its own. The first covers x -2 to -1 at y -1, the second x 0 to 1
    // at y 1 to 2.
    const std::string data = R"(<data encoding="base64" compression="zlib">
   <chunk x="-2" y="-1" width="2" height="1">)"
        + encodeBase64(zlibPacked(gidBytes({1, 2}))) + R"(</chunk>
   <chunk x="0" y="1" width="2" height="2">)"
        + encodeBase64(zlibPacked(gidBytes({3, 4, 5, 6}))) + R"(</chunk>
  </data>)";
    TiledMap map;
    ASSERT_EQ(parseTmx(tmx(R"(<layer id="1" name="endless" width="4" height="4">)" + data + "</layer>",
                           R"(width="4" height="4" infinite="1")"),
                  map),
        "");
    EXPECT_TRUE(map.infinite);
    ASSERT_EQ(map.layers.size(), 1u);
    const TiledLayer& layer = map.layers[0];
    // The position is the smallest x and y of the chunks, and the size runs from there to their
    // far edges: x from -2 to 1 and y from -1 to 2 make 4 × 4 cells.
    EXPECT_EQ(layer.x, -2);
    EXPECT_EQ(layer.y, -1);
    EXPECT_EQ(layer.width, 4);
    EXPECT_EQ(layer.height, 4);
    // Rows run from y = -1 to y = 2, and a cell lies at index (y + 1) × 4 + (x + 2). Gid 3, at (0,
    // 1), thus comes at index 10. The row y = 0 belongs to no chunk and is zero throughout.
    EXPECT_EQ(layer.gids, (std::vector<std::uint32_t>{1, 2, 0, 0, /**/ 0, 0, 0, 0, /**/ 0, 0, 3, 4, /**/ 0, 0, 5, 6}));
}

TEST(TmxRead, RefusesWhatItCannotRead)
{
    // The limit of 1002001 cells is 1001 × 1001, so the layer "wide" is one cell over it. In "far"
    // the chunks reach from -2000000000 to 2000000016, a span of 4000000016 that overflows 32 bits
    // and needs wider arithmetic. In "same" the bounding box is only 1000000 cells, but the two
    // chunks together hold 2000000, so the sum is checked apart from the box, and before the empty
    // chunks are reported for their missing data.
    const struct {
        // In the last case the chunk at (0, 0) covers x and y from 0 to 1, and the one at (1, 1)
        // covers (1, 1) and (2, 1), so they share the cell (1, 1). A third chunk stands between
        // them in the file, so comparing each chunk with just the one before it would miss the
        // overlap.
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"<map", "it is not well-formed XML"},
        {"<tileset/>", "its root element is not <map>"},
        {tmx("", R"(width="3")"), "<map> has no height"},
        {tmx("", R"(width="3" height="2x")"), "<map> has height=\"2x\", no whole number of 32 bits"},
        {tmx(tmxLayer("a", "")), "layer \"a\": it has no <data>"},
        {tmx(tmxLayer("a", R"(<data encoding="csv">1,2</data>)")), "layer \"a\": its CSV data holds 2 tiles instead of 6"},
        {tmx(tmxLayer("a", R"(<data><tile gid="1"/></data>)")), "layer \"a\": it has 1 <tile> elements for its 6 cells"},
        {tmx(tmxLayer("a", R"(<data><tile gid="-1"/></data>)")), "<tile> has gid=\"-1\""},
        {tmx(R"(<layer name="wide" width="1002002" height="1"><data encoding="csv">1</data></layer>)"),
            "layer \"wide\": it is 1002002 × 1 cells, more than the 1002001 of the largest terrain"},
        {tmx(R"(<layer name="far"><data encoding="csv"><chunk x="-2000000000" y="0" width="16" height="16">0</chunk>)"
             R"(<chunk x="2000000000" y="0" width="16" height="16">0</chunk></data></layer>)",
             R"(width="16" height="16" infinite="1")"),
            "layer \"far\": its chunks span 4000000016 × 16 cells, more than the 1002001 of the largest terrain"},
        {tmx(R"(<layer name="same"><data encoding="csv"><chunk x="0" y="0" width="1000" height="1000"/>)"
             R"(<chunk x="0" y="0" width="1000" height="1000"/></data></layer>)",
             R"(width="16" height="16" infinite="1")"),
            "layer \"same\": its chunks hold more than the 1002001 cells of the largest terrain"},
        {tmx(R"(<layer name="c"><data encoding="csv"><chunk x="0" y="0" width="2" height="1">1</chunk></data></layer>)",
             R"(width="16" height="16" infinite="1")"),
            "layer \"c\": its chunk at (0, 0): its CSV data holds 1 tile instead of 2"},
        {tmx(R"(<layer name="c"><data encoding="csv"></data></layer>)", R"(width="16" height="16" infinite="1")"),
            "layer \"c\": its infinite layer has no chunk"},
        {tmx(R"(<layer name="c"><data encoding="csv"><chunk x="0" y="0" width="2" height="2">1,1,1,1</chunk>)"
             R"(<chunk x="4" y="0" width="1" height="1">1</chunk><chunk x="1" y="1" width="2" height="1">1,1</chunk></data></layer>)",
             R"(width="16" height="16" infinite="1")"),
            "layer \"c\": its chunks at (0, 0) and (1, 1) both hold the cell (1, 1)"},
    };
    for (const auto& c : cases) {
        TiledMap map;
        const std::string error = parseTmx(c.bytes, map);
        // The reason needs only to occur somewhere in the error, since some cases give just a part
        // of the message, such as the <tile> one without its layer.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Many layers, each within the largest, that would decompress to more than 16 of them
// together, and groups nested beyond 64, are refused in both forms.
TEST(TiledRead, RefusesMapsThatHoldTooMuch)
{
    // A full layer of zero gids at four bytes each. Zeros compress very well, so the text stays
    // short while each layer unpacks to about 4 MB; the limit therefore has to count cells, not
    // the size of the file.
    const std::string layer = encodeBase64(zlibPacked(std::string(maxLayerGids * 4, '\0')));
    std::string tmxLayers, tmjLayers;
    // Seventeen layers of 1002001 cells make 17034017, just past the 16032016 that sixteen of them
    // fill.
    for (int i = 0; i < 17; ++i) {
        tmxLayers += R"(<layer name="l" width="1001" height="1001"><data encoding="base64" compression="zlib">)" + layer + "</data></layer>";
        tmjLayers += std::string(i ? "," : "") + R"({"type": "tilelayer", "name": "l", "width": 1001, "height": 1001, "encoding": "base64", "compression": "zlib", "data": ")" + layer + "\"}";
    }
    TiledMap map;
    const std::string tooMany = "its tile layers hold more than 16032016 cells together, 16 times the largest terrain";
    EXPECT_EQ(parseTmx(tmx(tmxLayers, R"(width="1001" height="1001")"), map), tooMany);
    EXPECT_EQ(parseTmj(R"({"width": 1001, "height": 1001, "layers": [)" + tmjLayers + "]}", map), tooMany);

    std::string groups, tmjGroups;
    // Each pass wraps what is there in one more group, so the strings end up nested exactly 64
    // deep, with nothing in the innermost one.
    for (int i = 0; i < 64; ++i) {
        groups = "<group>" + groups + "</group>";
        tmjGroups = R"({"type": "group", "layers": [)" + tmjGroups + "]}";
    }
    const std::string tooDeep = "its groups of layers nest more than 64 deep";
    // A depth of 64 is still accepted, and so is a map without any tile layer. The next line adds
    // one group around the same text and must be refused, which pins the limit from both sides.
    EXPECT_EQ(parseTmx(tmx(groups), map), "");
    EXPECT_EQ(parseTmx(tmx("<group>" + groups + "</group>"), map), tooDeep);
    EXPECT_EQ(parseTmj(R"({"width": 3, "height": 2, "layers": [)" + tmjGroups + "]}", map), "");
    EXPECT_EQ(parseTmj(R"({"width": 3, "height": 2, "layers": [{"type": "group", "layers": [)" + tmjGroups + "]}]}", map), tooDeep);
}

TEST(TmjRead, ReadsTheJsonFormOfTheSameMaps)
{
    const std::string raw = gidBytes({1, 2, 3, 4, 5, 6});
    // Each entry is pasted in as the last members of the layer object, behind a comma already
    // there, so it must have neither a leading nor a trailing one. Without an encoding the data is
    // a JSON array; with one it is a base64 string.
    const std::string layers[] = {
        R"("data": [1, 2, 3, 4, 5, 6])",
        R"("encoding": "base64", "data": ")" + encodeBase64(raw) + "\"",
        R"("encoding": "base64", "compression": "zlib", "data": ")" + encodeBase64(zlibPacked(raw)) + "\"",
        R"("encoding": "base64", "compression": "gzip", "data": ")" + encodeBase64(gzipPacked(raw)) + "\"",
        R"("encoding": "base64", "compression": "zstd", "data": ")" + encodeBase64(zstdPacked(raw)) + "\"",
    };
    for (const std::string& data : layers) {
        TiledMap map;
        // The tile layer lies inside a group and follows an object layer, so this also checks that
        // the JSON reader goes into groups and passes over other kinds of layer.
        ASSERT_EQ(parseTmj(R"({"width": 3, "height": 2, "tilewidth": 32, "tileheight": 32, "infinite": false,
            "tilesets": [{"firstgid": 1, "name": "textures", "columns": 16, "tilecount": 48, "image": "textures.png"}],
            "layers": [{"type": "objectgroup", "name": "things"},
                       {"type": "group", "name": "g", "layers": [{"type": "tilelayer", "name": "ground", "width": 3, "height": 2, )"
                               + data + "}]}]}",
                      map),
            "")
            << data;
        EXPECT_EQ(map.width, 3);
        ASSERT_EQ(map.tilesets.size(), 1u);
        EXPECT_EQ(map.tilesets[0].name, "textures");
        EXPECT_EQ(map.tilesets[0].columns, 16);
        ASSERT_EQ(map.layers.size(), 1u);
        EXPECT_EQ(map.layers[0].name, "ground");
        EXPECT_EQ(map.layers[0].gids, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6})) << data;
    }

    TiledMap endless;
    // The layer gives no size of its own, and its encoding holds for the chunks inside it.
    ASSERT_EQ(parseTmj(R"({"width": 16, "height": 16, "infinite": true, "tilesets": [],
        "layers": [{"type": "tilelayer", "name": "e", "encoding": "base64", "chunks": [
            {"x": 16, "y": -16, "width": 1, "height": 2, "data": ")"
                           + encodeBase64(gidBytes({7, 8})) + R"("},
            {"x": 17, "y": -15, "width": 1, "height": 1, "data": ")"
                           + encodeBase64(gidBytes({9})) + R"("}]}]})",
                  endless),
        "");
    ASSERT_EQ(endless.layers.size(), 1u);
    EXPECT_EQ(endless.layers[0].x, 16);
    EXPECT_EQ(endless.layers[0].y, -16);
    // The first chunk puts 7 at (16, -16) and 8 below it, the second puts 9 at (17, -15). Their
    // box is 2 × 2 from (16, -16), and its upper right cell, in neither chunk, becomes 0.
    EXPECT_EQ(endless.layers[0].gids, (std::vector<std::uint32_t>{7, 0, 8, 9}));
}

TEST(TmjRead, RefusesWhatItCannotRead)
{
    // 4294967296 is 2 to the 32nd and so just too large for 32 bits. The data ending in -6 has the
    // right count of six, so its refusal rests on the sign alone. The two chunks at (-1, 0) check
    // that an overlap is also found, and named correctly, at negative coordinates.
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"{", "it is not well-formed JSON"},
        {"[1]", "it is no JSON object"},
        {R"({"width": 3})", "it has no \"height\""},
        {R"({"width": 3, "height": 2.5})", "its \"height\" is 2.5, no whole number of 32 bits"},
        {R"({"width": 3, "height": 4294967296})", "its \"height\" is 4294967296"},
        {R"({"width": 3, "height": 2, "layers": [{"type": "tilelayer", "name": "a", "width": 3, "height": 2, "data": [1, 2, 3, 4, 5]}]})",
            "layer \"a\": its data holds 5 tiles instead of 6"},
        {R"({"width": 3, "height": 2, "layers": [{"type": "tilelayer", "name": "a", "width": 3, "height": 2, "data": [1, 2, 3, 4, 5, -6]}]})",
            "layer \"a\": its data holds -6 where a tile number belongs"},
        {R"({"width": 3, "height": 2, "layers": [{"type": "tilelayer", "name": "a", "width": 3, "height": 2, "encoding": "base64", "compression": "lzma", "data": ""}]})",
            "its data has the compression \"lzma\""},
        {R"({"width": 3, "height": 2, "tilesets": [{"name": "t"}]})", "a tileset: it has no \"firstgid\""},
        {R"({"width": 3, "height": 2, "infinite": true, "layers": [{"type": "tilelayer", "name": "c", "chunks": [
            {"x": -1, "y": 0, "width": 1, "height": 1, "data": [1]}, {"x": -1, "y": 0, "width": 1, "height": 1, "data": [2]}]}]})",
            "layer \"c\": its chunks at (-1, 0) and (-1, 0) both hold the cell (-1, 0)"},
    };
    for (const auto& c : cases) {
        TiledMap map;
        const std::string error = parseTmj(c.bytes, map);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(TmjRead, TakesTheJsonThatTheWritersLibraryTakes)
{
    // What may stand before and after the document, strings (escapes, surrogates, UTF-8
    // overlong, cut or beyond U+10FFFF, control bytes) and numbers, in a member the reader
    // passes over or one it keeps.
    const std::string map = R"({"width": 1, "height": 1, "layers": [], )";
    // The shared beginning ends in a comma inside an open object, so each text adds a last member
    // and the closing brace, or breaks off there on purpose. Texts with a zero byte are built with
    // an explicit length, because a std::string made from a plain literal would end at that byte.
    const std::string texts[] = {map + R"("x": 1})", "\xEF\xBB\xBF" + map + R"("x": 1})", " \xEF\xBB\xBF" + map + R"("x": 1})",
        map + "\"x\": 1} \n", map + "\"x\": 1} x", map + "\"x\": 1}" + std::string("\0x", 2), map + "\"x\": 1" + std::string("\0}", 2),
        map + R"("x": "\u00e9\ud83d\ude00\u0000\"\\\/\b\f\n\r\t"})", map + R"("x": "\udc00"})", map + R"("\udfff": 1})",
        map + R"("x": "\ud800"})", map + R"("x": "\ud800\u0041"})", map + R"("x": "\u12G4"})", map + R"("x": "\q"})",
        map + "\"x\": \"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\"}", map + "\"x\": \"\xC0\x80\"}",
        map + "\"x\": \"\xED\xA0\x80\"}", map + "\"x\": \"\xF4\x90\x80\x80\"}", map + "\"x\": \"\xE2\x82\"}",
        map + "\"name\": \"\xF0\x9F\x98\"}", map + "\"x\": \"\x01\"}", map + "\"x\": \"a" + std::string("\0", 1) + "\"}",
        map + R"("x": [18446744073709551616, -9223372036854775809, -0, 1e-400, 2.5E+3]})", map + R"("x": 1e400})",
        map + R"("x": 01})", map + R"("x": 1.})", map + R"("x": NaN})", map + R"("x": 1,})", map + "//c\n\"x\": 1}"};
    for (const std::string& text : texts) {
        TiledMap read;
        // No verdicts are listed: nlohmann's accept decides at run time whether a text is JSON,
        // and the reader must call it malformed exactly when accept refuses it. Another error from
        // the reader would count as having taken the text as JSON.
        EXPECT_EQ(parseTmj(text, read) == "it is not well-formed JSON", !nlohmann::json::accept(text)) << text;
    }
}

TEST(TmjRead, TellsANumberWhereATileNumberBelongsAsWritten)
{
    // The message shows the value after parsing, not the characters of the file: 1e2 comes out as
    // 100.0 and -0 as 0. Note that -0 is refused even though plain 0 is a valid gid for an empty
    // cell.
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {{"4294967296", "4294967296"}, {"-0", "0"}, {"-2147483649", "-2147483649"}, {"1.5", "1.5"}, {"1e2", "100.0"}, {"true", "true"}};
    for (const auto& c : cases) {
        // The layer has two cells and the value under test fills the second, so the count is right
        // and the refusal can come only from the value.
        const std::string text = std::string(R"({"width": 2, "height": 1, "layers": [{"type": "tilelayer", "name": "a", "width": 2, "height": 1, "data": [1, )")
            + c.value + "]}]}";
        TiledMap map;
        EXPECT_EQ(parseTmj(text, map), std::string("layer \"a\": its data holds ") + c.shown + " where a tile number belongs");
    }
}

TEST(TiledRead, ReadsExternalTilesetsBesideTheMap)
{
    TempFolder folder;
    // The subfolder has to exist before files are written into it.
    std::filesystem::create_directory(folder.file("sets"));
    writeBytes(folder.file("sets/textures.tsx"), std::string("<?xml version=\"1.0\"?>\n") + tilesetXml);
    writeBytes(folder.file("sets/other.tsj"), R"({"name": "other", "columns": 8, "tilecount": 64, "image": "other.png"})");
    const std::string csv = R"(<data encoding="csv">1,1,1,1,1,49</data>)";
    // Both maps name one TSX and one TSJ tileset, so each map notation is tried with each tileset
    // notation. The 48 tiles of the first take gids 1 to 48, which is why the second starts at 49.
    writeBytes(folder.file("m.tmx"),
        tmx(R"(<tileset firstgid="1" source="sets/textures.tsx"/><tileset firstgid="49" source="sets/other.tsj"/>)" + tmxLayer("a", csv)));
    writeBytes(folder.file("m.tmj"), R"({"width": 3, "height": 2, "tilesets": [{"firstgid": 1, "source": "sets/textures.tsx"},
        {"firstgid": 49, "source": "sets/other.tsj"}], "layers": []})");
    for (const char* name : {"m.tmx", "m.tmj"}) {
        TiledMap map;
        const TiledMapRead read = readTiledMap(folder.file(name), map);
        ASSERT_TRUE(read.ok()) << read.problem;
        ASSERT_EQ(map.tilesets.size(), 2u);
        EXPECT_EQ(map.tilesets[0].name, "textures");
        // The source stays as the map wrote it, relative to the map's folder, and is not replaced
        // by the full path that was opened.
        EXPECT_EQ(map.tilesets[0].source, "sets/textures.tsx");
        EXPECT_EQ(map.tilesets[0].tileCount, 48);
        EXPECT_EQ(map.tilesets[1].name, "other");
        EXPECT_EQ(map.tilesets[1].firstGid, 49u);
        EXPECT_EQ(map.tilesets[1].columns, 8);
    }

    writeBytes(folder.file("broken.tmx"), tmx(R"(<tileset firstgid="1" source="sets/missing.tsx"/>)"));
    writeBytes(folder.file("sets/odd.png"), "\x89PNG\r\n");
    writeBytes(folder.file("odd.tmx"), tmx(R"(<tileset firstgid="1" source="sets/odd.png"/>)"));
    writeBytes(folder.file("bad.tmx"), tmx(R"(<tileset firstgid="1" source="sets/other.tsx"/>)"));
    writeBytes(folder.file("sets/other.tsx"), "<tileset name=");
    writeBytes(folder.file("m.txt"), "");
    TiledMap map;
    // A file that cannot be opened is reported through fileError, with the path of that file: here
    // the tileset and not the map that names it. Content that cannot be understood is reported
    // through problem instead, with the path put in front.
    EXPECT_EQ(readTiledMap(folder.file("broken.tmx"), map).fileError->path, folder.file("sets/missing.tsx"));
    EXPECT_EQ(readTiledMap(folder.file("odd.tmx"), map).problem, folder.file("sets/odd.png") + ": it is neither a TSX nor a TSJ tileset");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves room for whatever detail the XML error adds.
    EXPECT_EQ(readTiledMap(folder.file("bad.tmx"), map).problem.rfind(folder.file("sets/other.tsx") + ": it is not well-formed XML", 0), 0u);
    EXPECT_EQ(readTiledMap(folder.file("m.txt"), map).problem, folder.file("m.txt") + ": it is neither a TMX nor a TMJ map");
    EXPECT_EQ(readTiledMap(folder.file("absent.tmx"), map).fileError->path, folder.file("absent.tmx"));
}

// Margin and spacing, in each form a tileset takes, and its picture found beside the
// file that names it: the map for an embedded tileset, its own file otherwise.
TEST(TiledRead, ReadsWhereTheTilesLieInTheirPicture)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.file("sets"));
    writeBytes(folder.file("sets/a.tsx"), R"(<tileset name="a" tilewidth="16" tileheight="16" margin="1" spacing="2"><image source="a.png"/></tileset>)");
    writeBytes(folder.file("sets/b.tsj"), R"({"name": "b", "tilewidth": 16, "tileheight": 16, "margin": 3, "spacing": 4, "image": "b.png"})");
    writeBytes(folder.file("m.tmx"), tmx(R"(<tileset firstgid="1" name="e" tilewidth="16" tileheight="16" margin="5" spacing="6">)"
                                         R"(<image source="e.png"/></tileset>)"
                                         R"(<tileset firstgid="9" source="sets/a.tsx"/><tileset firstgid="19" source="sets/b.tsj"/>)"));
    writeBytes(folder.file("m.tmj"), R"({"width": 3, "height": 2, "tilesets": [
        {"firstgid": 1, "name": "e", "tilewidth": 16, "tileheight": 16, "margin": 5, "spacing": 6, "image": "e.png"},
        {"firstgid": 9, "source": "sets/a.tsx"}, {"firstgid": 19, "source": "sets/b.tsj"}], "layers": []})");
    for (const char* name : {"m.tmx", "m.tmj"}) {
        TiledMap map;
        const TiledMapRead read = readTiledMap(folder.file(name), map);
        ASSERT_TRUE(read.ok()) << read.problem;
        ASSERT_EQ(map.tilesets.size(), 3u);
        // Pairs of margin and spacing in the order the maps list their tilesets: the embedded one,
        // then a.tsx, then b.tsj. The six numbers differ, so a swapped pair or a mixed-up tileset
        // shows.
        const std::pair<int, int> spaces[] = {{5, 6}, {1, 2}, {3, 4}};
        // The tilesets in the subfolder name their pictures as a.png and b.png, so the path must
        // gain "sets/" from the place of the tileset file, while e.png lies beside the map.
        const char* const pictures[] = {"e.png", "sets/a.png", "sets/b.png"};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(std::pair(map.tilesets[i].margin, map.tilesets[i].spacing), spaces[i]) << name << ", tileset " << i;
            EXPECT_EQ(tilesetPicturePath(folder.file(name), map.tilesets[i]), folder.file(pictures[i])) << name << ", tileset " << i;
        }
    }
}

// A collection of images has no picture to cut: its tiles are those with a picture of
// their own, whose ids may leave gaps, in any order.
TEST(TiledRead, ReadsTheTileIdsOfACollectionOfImages)
{
    TempFolder folder;
    // Tile 7 has properties but no picture and must not be listed. Tile 0 has its picture after
    // another child element, so looking at the first child alone would miss it.
    const std::string tiles = R"(<tile id="12"><image source="c.png"/></tile><tile id="0"><properties/><image source="a.png"/></tile>
        <tile id="5"><image source="b.png"/></tile><tile id="7"><properties/></tile>)";
    writeBytes(folder.file("pictures.tsx"), R"(<tileset name="pictures" tilecount="3" columns="0">)" + tiles + "</tileset>");
    // The same tiles in JSON. For tile 0 the id comes last, after a property with members of its
    // own, so the reader must hold on to the picture until the id arrives and not mix up the two
    // levels.
    writeBytes(folder.file("pictures.tsj"), R"({"name": "pictures", "tilecount": 3, "columns": 0, "tiles": [{"id": 12, "image": "c.png"},
        {"image": "a.png", "properties": [{"name": "p", "type": "int", "value": 1}], "id": 0}, {"id": 5, "image": "b.png"}, {"id": 7}]})");
    // Ids count from the firstgid: 0, 5 and 12 become 1, 6 and 13 in the first tileset and 20, 25
    // and 32 in the second. The highest id decides how far a collection reaches, not its tile
    // count of 3.
    writeBytes(folder.file("embedded.tmx"), tmx(R"(<tileset firstgid="1" name="pictures" tilecount="3" columns="0">)" + tiles + "</tileset>"
        + R"(<tileset firstgid="20" source="pictures.tsj"/>)" + tmxLayer("a", R"(<data encoding="csv">1,6,13,20,25,32</data>)")));
    writeBytes(folder.file("embedded.tmj"), R"({"width": 3, "height": 2, "tilesets": [{"firstgid": 1, "name": "pictures", "tilecount": 3,
        "tiles": [{"id": 12, "image": "c.png"}, {"id": 0, "image": "a.png"}, {"id": 5, "image": "b.png"}, {"id": 7}]},
        {"firstgid": 20, "source": "pictures.tsx"}], "layers": []})");
    for (const char* name : {"embedded.tmx", "embedded.tmj"}) {
        TiledMap map;
        const TiledMapRead read = readTiledMap(folder.file(name), map);
        ASSERT_TRUE(read.ok()) << read.problem;
        ASSERT_EQ(map.tilesets.size(), 2u);
        for (const TiledTileset& tileset : map.tilesets) {
            // The list of ids is optional, so it must be present before the next line dereferences
            // it.
            ASSERT_TRUE(tileset.imageTileIds) << name;
            // The files give the ids as 12, 0, 5 and the reader returns them in ascending order.
            EXPECT_EQ(*tileset.imageTileIds, (std::vector<std::uint32_t>{0, 5, 12})) << name;
        }
    }
    TiledMap map;
    ASSERT_EQ(parseTmx(tmx(std::string(R"(<tileset firstgid="1" )") + (tilesetXml + 9)), map), "");
    // For an ordinary tileset the list is absent, not merely empty, which is how the two kinds are
    // told apart.
    EXPECT_FALSE(map.tilesets[0].imageTileIds) << "a tileset cut from one picture is no collection";
}

// The peer's JSON export and most game repositories name a JSON map ".json"; a map and
// its tilesets are told apart by what they hold, whatever their names.
TEST(TiledRead, TellsEachFileFormatByItsContent)
{
    TempFolder folder;
    // A byte order mark here, and spaces or a line break before the JSON below, mean that the
    // format cannot be told from the very first byte of the file.
    writeBytes(folder.file("textures.xml"), std::string("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n") + tilesetXml);
    writeBytes(folder.file("other.json"), R"(  {"name": "other", "columns": 8, "tilecount": 64})");
    writeBytes(folder.file("map.json"), R"(
        {"width": 3, "height": 2, "tilesets": [{"firstgid": 1, "source": "textures.xml"}, {"firstgid": 49, "source": "other.json"}],
         "layers": [{"type": "tilelayer", "name": "a", "width": 3, "height": 2, "data": [1, 1, 1, 1, 1, 49]}]})");
    // XML under a name that promises JSON. It lists the two tilesets the other way round from
    // map.json.
    writeBytes(folder.file("map.tmj"), tmx(R"(<tileset firstgid="1" source="other.json"/><tileset firstgid="49" source="textures.xml"/>)"
        + tmxLayer("a", R"(<data encoding="csv">1,1,1,1,1,49</data>)")));
    for (const char* name : {"map.json", "map.tmj"}) {
        TiledMap map;
        const TiledMapRead read = readTiledMap(folder.file(name), map);
        ASSERT_TRUE(read.ok()) << read.problem;
        ASSERT_EQ(map.tilesets.size(), 2u);
        // Because of that order the first tileset is textures.xml with 16 columns in map.json, but
        // other.json with 8 in map.tmj.
        EXPECT_EQ(map.tilesets[0].columns, std::string(name) == "map.json" ? 16 : 8) << name;
        ASSERT_EQ(map.layers.size(), 1u);
        EXPECT_EQ(map.layers[0].gids.back(), 49u);
    }
}

// A map may name one tileset many times; reading it each time would read a large tileset
// again and again, so one import reads each file once, and all its files together
// within one budget.
TEST(TiledRead, ReadsEachTilesetOnceWithinOneBudget)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.file("sets"));
    // 1048576 bytes, the "1 MB" of the messages below. It is passed to readTiledMap in place of
    // its default so that the files can stay small.
    const std::size_t budget = std::size_t(1) << 20;
    // The XML comment adds 629145 bytes, six tenths of the budget. One such file fits, two do not,
    // and the tileset after the comment remains the usual one.
    const std::string padded = std::string("<?xml version=\"1.0\"?>\n<!--") + std::string(budget * 6 / 10, 'x') + "-->\n" + tilesetXml;
    writeBytes(folder.file("sets/large.tsx"), padded);
    writeBytes(folder.file("sets/twin.tsx"), padded);
    // Three spellings of one path. Read once each they would go far beyond the budget, so success
    // shows that they are recognised as the same file.
    writeBytes(folder.file("same.tmx"), tmx(R"(<tileset firstgid="1" source="sets/large.tsx"/><tileset firstgid="49" source="./sets/large.tsx"/>
        <tileset firstgid="97" source="sets/../sets/large.tsx"/>)"));
    writeBytes(folder.file("two.tmx"), tmx(R"(<tileset firstgid="1" source="sets/large.tsx"/><tileset firstgid="49" source="sets/twin.tsx"/>)"));
    TiledMap map;
    const TiledMapRead same = readTiledMap(folder.file("same.tmx"), map, budget);
    ASSERT_TRUE(same.ok()) << same.problem;
    ASSERT_EQ(map.tilesets.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Though the file is read once, each mention yields a tileset with its own firstgid, here
        // 1, 49 and 97, and with its own spelling of the source.
        EXPECT_EQ(map.tilesets[i].firstGid, 1 + 48 * i);
        EXPECT_EQ(map.tilesets[i].tileCount, 48);
    }
    EXPECT_EQ(map.tilesets[1].source, "./sets/large.tsx");
    // The twin has the same content but is another file, so it counts again and brings the total
    // past the budget. The message names the file that went over.
    EXPECT_EQ(readTiledMap(folder.file("two.tmx"), map, budget).problem,
        folder.file("sets/twin.tsx") + ": it takes the map and its tilesets past the 1 MB that one import reads");
    // The map itself counts too: half the budget of trailing blanks, 524288 bytes, plus the 629145
    // of the tileset exceed 1048576, though either alone would fit. White space after the end is
    // allowed in both notations, so the maps stay valid.
    for (const char* name : {"large.tmx", "large.tmj"}) {
        const bool xml = std::string(name).ends_with(".tmx");
        const std::string padding(budget / 2, ' ');
        writeBytes(folder.file(name), xml ? tmx(R"(<tileset firstgid="1" source="sets/large.tsx"/>)") + padding
                                          : R"({"width": 3, "height": 2, "tilesets": [{"firstgid": 1, "source": "sets/large.tsx"}]})" + padding);
        EXPECT_EQ(readTiledMap(folder.file(name), map, budget).problem,
            folder.file("sets/large.tsx") + ": it takes the map and its tilesets past the 1 MB that one import reads")
            << name;
    }
}

// The JSON readers take members as they stream past: a member read may come before or
// after those it depends on, as hand-written files and other writers order them.
TEST(TmjRead, TakesMembersInAnyOrder)
{
    TiledMap map;
    // The first entry shows its type only after its layers, so these must be taken in before it is
    // known to be a group. The second turns out to be an object group, and the layer inside it
    // must be dropped again. In the third the data arrives before the encoding and the size; the
    // text is the gids 1 to 6 in base64, four bytes each with the lowest first.
    ASSERT_EQ(parseTmj(R"({"layers": [
        {"layers": [{"data": [1, 2, 3, 4, 5, 6], "name": "a", "height": 2, "width": 3, "type": "tilelayer"}], "type": "group"},
        {"layers": [{"data": [9, 9, 9, 9, 9, 9], "name": "hidden", "height": 2, "width": 3, "type": "tilelayer"}], "type": "objectgroup"},
        {"data": "AQAAAAIAAAADAAAABAAAAAUAAAAGAAAA", "name": "b", "height": 2, "width": 3, "encoding": "base64", "type": "tilelayer"}],
        "infinite": false, "height": 2, "width": 3})",
                  map),
        "");
    ASSERT_EQ(map.layers.size(), 2u);
    EXPECT_EQ(map.layers[0].name, "a");
    EXPECT_EQ(map.layers[0].gids, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(map.layers[1].name, "b");
    EXPECT_EQ(map.layers[1].gids, map.layers[0].gids);
    // Here the chunk's data comes before the encoding of the layer around it, and the map is known
    // to be infinite only after its layers have passed. The text decodes to the bytes 7, 0, 0, 0.
    EXPECT_EQ(parseTmj(R"({"layers": [{"chunks": [{"data": "BwAAAA==", "height": 1, "width": 1, "y": 0, "x": 0}], "name": "b",
        "encoding": "base64", "type": "tilelayer"}], "infinite": true, "height": 2, "width": 3})",
                  map),
        "");
    // The map still held two layers from the parse above, so a count of one shows that a parse
    // replaces what was there and does not add to it.
    ASSERT_EQ(map.layers.size(), 1u);
    EXPECT_EQ(map.layers[0].gids, (std::vector<std::uint32_t>{7}));
}

// What would take memory out of proportion to the file is refused as soon as it is met,
// in both notations.
TEST(TiledRead, RefusesTooManyOfAnythingAsItIsMet)
{
    std::string tmxLayers, tmjLayers, tmxTilesets, tmjTilesets;
    // The bound is inclusive, so one layer more than the limit is made; the tilesets below do the
    // same. The JSON entries end in a comma, which is why the cases close their lists with "{}".
    for (std::size_t i = 0; i <= maxMapTileLayers; ++i) {
        tmxLayers += R"(<layer name="l" width="1" height="1"><data encoding="csv">1</data></layer>)";
        tmjLayers += R"({"type": "tilelayer", "width": 1, "height": 1, "data": [1]},)";
    }
    for (std::size_t i = 0; i <= maxMapTilesets; ++i) {
        tmxTilesets += R"(<tileset firstgid="1" source="t.tsx"/>)";
        tmjTilesets += R"({"firstgid": 1, "source": "t.tsx"},)";
    }
    const auto tmj = [](const std::string& inside) { return R"({"width": 3, "height": 2, )" + inside + "}"; };
    const std::string deepXml = std::string(200, 'x');
    // The 200 elements and the 300 brackets are never closed, yet the error speaks of depth and
    // not of malformed text, so the limits must act while the nesting is being opened. The entity
    // case is refused for the declaration itself, however short its expansion.
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {tmx(tmxLayers), "it has more than 1024 tile layers"},
        {tmj(R"("layers": [)" + tmjLayers + "{}]"), "it has more than 1024 tile layers"},
        {tmx(tmxTilesets), "it has more than 4096 tilesets"},
        {tmj(R"("tilesets": [)" + tmjTilesets + "{}]"), "it has more than 4096 tilesets"},
        {tmx([] { std::string open; for (int i = 0; i < 200; ++i) open += "<a>"; return open; }()), "its elements nest more than 144 deep"},
        {tmj(R"("properties": )" + std::string(300, '[')), "it nests more than 272 levels deep"},
        {tmj(R"("layers": [{"type": "tilelayer", "width": 1, "height": 1, "data": [)" + [] {
            std::string gids;
            // With the closing "0" this makes two tiles more than the largest layer, in a layer
            // that claims a single cell. The expected message is about the limit and not about a
            // wrong count, so the array is cut off while it is still being read.
            for (std::size_t i = 0; i <= maxLayerGids; ++i)
                gids += "0,";
            return gids;
        }() + "0]}]"),
            "a layer's data holds more than the 1002001 tiles of the largest terrain"},
        {R"(<?xml version="1.0"?><!DOCTYPE map [<!ENTITY a "aaaaaaaaaa">]><map width="3" height="2">&a;</map>)",
            "it declares XML entities, which no map needs"},
    };
    for (const auto& c : cases) {
        TiledMap map;
        // The first character picks the parser: the JSON cases open with a brace, the XML ones
        // with an angle bracket.
        const std::string error = c.bytes.front() == '{' ? parseTmj(c.bytes, map) : parseTmx(c.bytes, map);
        // Unlike in the other refusal tests, the whole message must match, so no layer name or
        // detail may be added to it.
        EXPECT_EQ(error, c.reason);
    }
}
