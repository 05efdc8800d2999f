// Importing the largest terrain from a TMX map and from its JSON form, and the parsers'
// part of it: the parse alone, the whole read of the map (CSV and zlib layer data in
// TMX, an array of gids and a zlib string in TMJ), and the read with the conversion to
// terrain-file bytes. The reads and imports also give the most memory they held beyond
// what was held before, measured in a child so that each starts from the same footing.
// A TMJ map should take at most 1.5 times the time and memory of the same layer as TMX.
#include "childpeak.h"
#include "packing.h"
#include "terrainfile.h"
#include "tiledimport.h"
#include "tmjread.h"
#include "tmxread.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <rapidjson/reader.h>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {

// The text in tmx() spells out 1001 for the map and the layer, so a change here must be made there
// too.
constexpr int side = 1001;

// Wraps the layer data in a complete map. The 512 × 352 image gives 16 columns and 11 rows of
// 32-pixel tiles, which is the tile count of 176.
std::string tmx(const std::string& dataAttributes, const std::string& data)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" width=\"1001\" "
           "height=\"1001\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n <tileset firstgid=\"1\" name=\"textures\" "
           "tilewidth=\"32\" tileheight=\"32\" tilecount=\"176\" columns=\"16\">\n  <image source=\"t.png\" width=\"512\" "
           "height=\"352\"/>\n </tileset>\n <layer id=\"1\" name=\"terrain\" width=\"1001\" height=\"1001\">\n  <data "
        + dataAttributes + ">\n" + data + "\n</data>\n </layer>\n</map>\n";
}

// The same map as the peer's JSON form writes it.
std::string tmj(const std::string& dataMembers, const std::string& data)
{
    return "{ \"compressionlevel\":-1,\n \"height\":1001,\n \"infinite\":false,\n \"layers\":[\n        {\n         \"data\":" + data
        + ",\n" + dataMembers
        + "         \"height\":1001,\n         \"id\":1,\n         \"name\":\"terrain\",\n         \"opacity\":1,\n"
          "         \"type\":\"tilelayer\",\n         \"visible\":true,\n         \"width\":1001,\n         \"x\":0,\n"
          "         \"y\":0\n        }],\n \"nextlayerid\":2,\n \"nextobjectid\":1,\n \"orientation\":\"orthogonal\",\n"
          " \"renderorder\":\"right-down\",\n \"tiledversion\":\"1.10.2\",\n \"tileheight\":32,\n \"tilesets\":[\n        {\n"
          "         \"columns\":16,\n         \"firstgid\":1,\n         \"image\":\"t.png\",\n         \"imageheight\":352,\n"
          "         \"imagewidth\":512,\n         \"margin\":0,\n         \"name\":\"textures\",\n         \"spacing\":0,\n"
          "         \"tilecount\":176,\n         \"tileheight\":32,\n         \"tilewidth\":32\n        }],\n"
          " \"tilewidth\":32,\n \"type\":\"map\",\n \"version\":\"1.10\",\n \"width\":1001\n}\n";
}

enum MapForm { tmxCsv, tmxZlib, tmjArray, tmjZlib, formCount };

// The largest terrain's map, textures 0 to 175 at random, in each form.
const std::string& largestMap(std::int64_t form)
{
    static const auto maps = [] {
        std::mt19937 random(1001);
        std::vector<std::uint32_t> gids(std::size_t(side) * side);
        std::string csv, array = "[";
        for (std::size_t i = 0; i < gids.size(); ++i) {
            gids[i] = random() % 176 + 1;
            const bool last = i + 1 == gids.size();
            csv += std::to_string(gids[i]) + (last ? "" : (i + 1) % side ? "," : ",\n");
            array += std::to_string(gids[i]) + (last ? "]" : ", ");
        }
        const std::string packed = encodeBase64(zlibPacked(gidBytes(gids)));
        return std::array<std::string, formCount>{tmx("encoding=\"csv\"", csv), tmx("encoding=\"base64\" compression=\"zlib\"", packed),
            tmj("", array), tmj("         \"compression\":\"zlib\",\n         \"encoding\":\"base64\",\n", "\"" + packed + "\"")};
    }();
    return maps[std::size_t(form)];
}

bool isTmj(std::int64_t form)
{
    return form == tmjArray || form == tmjZlib;
}

void argumentsOfForms(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("form");
    for (int form = 0; form < formCount; ++form)
        benchmark->Arg(form);
}

const char* const formNames[] = {"TMX, CSV", "TMX, zlib", "TMJ, array", "TMJ, zlib"};

std::string readMap(std::int64_t form, interchange::TiledMap& map)
{
    const std::string& bytes = largestMap(form);
    return isTmj(form) ? interchange::parseTmj(bytes, map) : interchange::parseTmx(bytes, map);
}

void ParseOnly(benchmark::State& state)
{
    const std::string& bytes = largestMap(state.range(0));
    state.SetLabel(formNames[state.range(0)]);
    for (auto _ : state) {
        if (isTmj(state.range(0))) {
            // RapidJSON as the TMJ reader runs it, its events taken and nothing kept.
            rapidjson::BaseReaderHandler<> events;
            rapidjson::StringStream text(bytes.c_str());
            rapidjson::Reader reader;
            benchmark::DoNotOptimize(reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text, events));
            continue;
        }
        const XML_Parser parser = XML_ParserCreate(nullptr);
        benchmark::DoNotOptimize(XML_Parse(parser, bytes.data(), int(bytes.size()), XML_TRUE));
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(ParseOnly)->Apply(argumentsOfForms)->Unit(benchmark::kMillisecond);

void ReadMap(benchmark::State& state)
{
    const std::string& bytes = largestMap(state.range(0));
    state.SetLabel(formNames[state.range(0)]);
    for (auto _ : state) {
        interchange::TiledMap map;
        if (!readMap(state.range(0), map).empty())
            state.SkipWithError("the map is refused");
        benchmark::DoNotOptimize(map.layers.front().gids.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
    state.counters["peak_MB"] = double(peakOf([&] {
        interchange::TiledMap map;
        readMap(state.range(0), map);
    })) / (1 << 20);
}
BENCHMARK(ReadMap)->Apply(argumentsOfForms)->Unit(benchmark::kMillisecond);

void ImportTerrain(benchmark::State& state)
{
    state.SetLabel(formNames[state.range(0)]);
    auto terrain = std::make_unique<core::TerrainMap>();
    const auto import = [&] {
        interchange::TiledMap map;
        interchange::LayerImport import;
        if (!readMap(state.range(0), map).empty() || !interchange::terrainOfLayer(map, map.layers.front(), import, *terrain).empty())
            return false;
        benchmark::DoNotOptimize(core::formatTerrain(*terrain).size());
        return true;
    };
    for (auto _ : state)
        if (!import())
            state.SkipWithError("the map is refused");
    state.counters["peak_MB"] = double(peakOf(import)) / (1 << 20);
}
BENCHMARK(ImportTerrain)->Apply(argumentsOfForms)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
