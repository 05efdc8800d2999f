/*
 * Builds, in memory, map and tileset files that strain a reader by sheer size, nesting or
 * repetition, and one ordinary map beside them. Each table entry pairs a description and a file
 * name with a function that makes the bytes, so the tens of megabytes come into being only when a
 * case is run. The functions join shared opening fragments, which are left unclosed on purpose,
 * with a repeated middle and the closing marks. The JSON cases go under a .tmj name, the XML cases
 * under .tmx.
 */
#include "hostilemaps.h"

#include <string_view>

namespace {

// The case names say MB, but the sizes are multiples of 1,048,576 bytes.
constexpr std::size_t mebi = std::size_t(1) << 20;

// Reserves the full length first, so the string does not grow and copy itself on the way: "<a>" 20
// Mi times is 60 Mi bytes.
std::string repeated(std::string_view piece, std::size_t times)
{
    std::string bytes;
    bytes.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        bytes += piece;
    return bytes;
}

// Ends inside the open map tag, so whatever follows must first give the infinite attribute and
// close the tag.
const char* const tmxStart = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="1000" height="1000" tilewidth="32" tileheight="32" )";
// The numbers agree with each other: 512 / 32 is 16 columns, 352 / 32 is 11 rows, and 16 * 11 is
// 176 tiles.
const char* const embeddedTileset = R"(<tileset firstgid="1" name="t" tilewidth="32" tileheight="32" tilecount="176" columns="16">
 <image source="t.png" width="512" height="352"/></tileset>)";
// Ends after a comma in an open object, as does the tileset fragment below, so another member must
// follow.
const char* const tmjStart = R"({"width": 1000, "height": 1000, "tilewidth": 32, "tileheight": 32, )";
const char* const tmjTileset = R"("tilesets": [{"firstgid": 1, "name": "t", "columns": 16, "tilecount": 176, "image": "t.png"}], )";

// A 1000 × 1000 infinite map whose layer is a million chunks of one cell.
std::string millionChunks(bool json)
{
    std::string bytes = json ? std::string(tmjStart) + R"("infinite": true, )" + tmjTileset + R"("layers": [{"type": "tilelayer", "name": "a", "chunks": [)"
                             : std::string(tmxStart) + R"(infinite="1">)" + embeddedTileset + R"(<layer name="a"><data encoding="csv">)";
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x) {
            const std::string place = json ? R"({"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"width":1,"height":1,"data":[1]})"
                                           : R"(<chunk x=")" + std::to_string(x) + R"(" y=")" + std::to_string(y) + R"(" width="1" height="1">1</chunk>)";
            // In JSON a comma goes before each chunk except the one at (0, 0); XML needs no
            // separator.
            bytes += (json && (x || y) ? "," : "") + place;
        }
    return bytes + (json ? "]}]}" : "</data></layer></map>");
}

// A map naming 2,000 times one tileset of 63 MB.
HostileFiles oneTilesetNamedOften()
{
    std::string map = R"(<map version="1.8" orientation="orthogonal" width="1" height="1" tilewidth="32" tileheight="32">)";
    // Each reference starts 176 gids after the one before, at 1, 177, 353 and so on, so the ranges
    // do not overlap although the file is the same.
    for (int i = 0; i < 2000; ++i)
        map += R"(<tileset firstgid=")" + std::to_string(1 + 176 * i) + R"(" source="t.tsx"/>)";
    map += R"(<layer name="a" width="1" height="1"><data encoding="csv">1</data></layer></map>)";
    std::string tileset = R"(<?xml version="1.0"?><!--)";
    // One long XML comment is the bulk. The 200 bytes left off make room for the markup around it,
    // so the file stays just under 63 Mi.
    tileset += std::string(63 * mebi - 200, 'x');
    tileset += R"(--><tileset name="t" tilewidth="32" tileheight="32" tilecount="176" columns="16"><image source="t.png" width="512" height="352"/></tileset>)";
    return {map, tileset, 1};
}

} // namespace

HostileFiles ordinaryMap()
{
    // Starts with the same fragments as the XML cases, but has a single layer of one cell.
    return {std::string(tmxStart) + R"(infinite="0">)" + embeddedTileset + R"(<layer name="a" width="1" height="1"><data encoding="csv">1</data></layer></map>)",
        {}, 1};
}

const std::vector<HostileMap>& hostileMaps()
{
    static const std::vector<HostileMap> maps = {
    {"62 MB of nested arrays", "hostile.tmj", [] { return HostileFiles{std::string(tmjStart) + R"("layers": )" + std::string(62 * mebi, '[')}; }},
    {"31 Mi arrays nested and closed", "hostile.tmj",
        [] { return HostileFiles{std::string(tmjStart) + R"("layers": )" + std::string(31 * mebi, '[') + std::string(31 * mebi, ']') + "}"}; }},
    {"4 Mi members of other names", "hostile.tmj",
        [] {
            std::string map = tmjStart;
            // The names k0, k1 and so on are all different. Each member ends in a comma, and the
            // plain "k" after the loop closes the list validly.
            for (std::size_t i = 0; i < 4 * mebi; ++i)
                map += "\"k" + std::to_string(i) + "\":0,";
            return HostileFiles{map + R"("k":0})"};
        }},
    {"31 Mi gids in a small layer", "hostile.tmj",
        [] {
            // The layer declares one cell but lists 31 Mi + 1 values; the last 0 has no comma,
            // which keeps the array valid.
            return HostileFiles{std::string(tmjStart) + tmjTileset + R"("layers": [{"type": "tilelayer", "width": 1, "height": 1, "data": [)"
                + repeated("0,", 31 * mebi) + "0]}]}"};
        }},
    {"60 MB of text in a small layer, JSON", "hostile.tmj",
        [] {
            // The letter A repeated is valid base64 for zero bytes: 60 Mi letters decode to 45 Mi
            // bytes, for a layer of one cell.
            return HostileFiles{std::string(tmjStart) + tmjTileset + R"("layers": [{"type": "tilelayer", "width": 1, "height": 1, "encoding": "base64", "data": ")"
                + std::string(60 * mebi, 'A') + "\"}]}"};
        }},
    {"a million chunks of one cell, JSON", "hostile.tmj", [] { return HostileFiles{millionChunks(true), {}, 1000 * 1000}; }},
    {"20 Mi nested elements", "hostile.tmx", [] { return HostileFiles{std::string(tmxStart) + R"(infinite="0">)" + repeated("<a>", 20 * mebi)}; }},
    {"15 Mi empty elements", "hostile.tmx", [] { return HostileFiles{std::string(tmxStart) + R"(infinite="0">)" + repeated("<a/>", 15 * mebi) + "</map>"}; }},
    {"8 Mi tile elements in a small layer", "hostile.tmx",
        [] {
            // Here the excess is in elements: 8 Mi of 7 bytes each, 56 Mi bytes, where one cell is
            // declared.
            return HostileFiles{std::string(tmxStart) + R"(infinite="0">)" + embeddedTileset + R"(<layer name="a" width="1" height="1"><data>)"
                + repeated("<tile/>", 8 * mebi) + "</data></layer></map>"};
        }},
    {"60 MB of text in a small layer, XML", "hostile.tmx",
        [] {
            return HostileFiles{std::string(tmxStart) + R"(infinite="0">)" + embeddedTileset
                + R"(<layer name="a" width="1" height="1"><data encoding="base64">)" + std::string(60 * mebi, 'A') + "</data></layer></map>"};
        }},
    {"a million chunks of one cell, XML", "hostile.tmx", [] { return HostileFiles{millionChunks(false), {}, 1000 * 1000}; }},
    {"one tileset of 63 MB named 2,000 times", "hostile.tmx", oneTilesetNamedOften},
    };
    return maps;
}

