// Importing the largest terrain from a TMX map, and the XML parser's part of it: the
// parse alone, the whole read of the map with CSV and with zlib layer data, and the read
// with the conversion to terrain-file bytes.
#include "packing.h"
#include "terrainfile.h"
#include "tiledimport.h"
#include "tmxread.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <memory>
#include <random>
#include <string>

namespace {

constexpr int side = 1001;

std::string tmx(const std::string& dataAttributes, const std::string& data)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" width=\"1001\" "
           "height=\"1001\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n <tileset firstgid=\"1\" name=\"textures\" "
           "tilewidth=\"32\" tileheight=\"32\" tilecount=\"176\" columns=\"16\">\n  <image source=\"t.png\" width=\"512\" "
           "height=\"352\"/>\n </tileset>\n <layer id=\"1\" name=\"terrain\" width=\"1001\" height=\"1001\">\n  <data "
        + dataAttributes + ">\n" + data + "\n</data>\n </layer>\n</map>\n";
}

// The largest terrain's map, textures 0 to 175 at random, with CSV or zlib layer data.
const std::string& largestMap(bool zlib)
{
    static const auto maps = [] {
        std::mt19937 random(1001);
        std::vector<std::uint32_t> gids(std::size_t(side) * side);
        std::string csv;
        for (std::size_t i = 0; i < gids.size(); ++i) {
            gids[i] = random() % 176 + 1;
            csv += std::to_string(gids[i]) + (i + 1 == gids.size() ? "" : (i + 1) % side ? "," : ",\n");
        }
        return std::pair(tmx("encoding=\"csv\"", csv), tmx("encoding=\"base64\" compression=\"zlib\"", encodeBase64(zlibPacked(gidBytes(gids)))));
    }();
    return zlib ? maps.second : maps.first;
}

void XmlParseOnly(benchmark::State& state)
{
    const std::string& bytes = largestMap(state.range(0));
    for (auto _ : state) {
        const XML_Parser parser = XML_ParserCreate(nullptr);
        benchmark::DoNotOptimize(XML_Parse(parser, bytes.data(), int(bytes.size()), XML_TRUE));
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(XmlParseOnly)->ArgName("zlib")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ReadTmx(benchmark::State& state)
{
    const std::string& bytes = largestMap(state.range(0));
    for (auto _ : state) {
        interchange::TiledMap map;
        if (!interchange::parseTmx(bytes, map).empty())
            state.SkipWithError("the map is refused");
        benchmark::DoNotOptimize(map.layers.front().gids.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(ReadTmx)->ArgName("zlib")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ImportTerrain(benchmark::State& state)
{
    const std::string& bytes = largestMap(state.range(0));
    auto terrain = std::make_unique<core::TerrainMap>();
    for (auto _ : state) {
        interchange::TiledMap map;
        interchange::LayerImport import;
        if (!interchange::parseTmx(bytes, map).empty() || !interchange::terrainOfLayer(map, map.layers.front(), import, *terrain).empty())
            state.SkipWithError("the map is refused");
        benchmark::DoNotOptimize(core::formatTerrain(*terrain).size());
    }
}
BENCHMARK(ImportTerrain)->ArgName("zlib")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
