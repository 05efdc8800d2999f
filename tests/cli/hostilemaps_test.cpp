// Maps under the 64 MB limit that are built to make a reader take far more: deep
// nesting, millions of elements, a million chunks, one large tileset named thousands of
// times. The real `tolvek-cli import-tmx` reads each one in a child process held to a
// time and an address-space limit, and its peak memory must stay within four times the
// files' size beside the memory of the cells it gives.
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The files of one import: the map first, then any tileset it names.
struct HostileFiles {
    std::string map;
    std::string tileset;
    // Cells of the layer when the map is to be imported; 0 when it is to be refused.
    std::size_t cells = 0;
};

constexpr std::size_t mebi = std::size_t(1) << 20;

std::string repeated(std::string_view piece, std::size_t times)
{
    std::string bytes;
    bytes.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        bytes += piece;
    return bytes;
}

const char* const tmxStart = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="1000" height="1000" tilewidth="32" tileheight="32" )";
const char* const embeddedTileset = R"(<tileset firstgid="1" name="t" tilewidth="32" tileheight="32" tilecount="176" columns="16">
 <image source="t.png" width="512" height="352"/></tileset>)";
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
            bytes += (json && (x || y) ? "," : "") + place;
        }
    return bytes + (json ? "]}]}" : "</data></layer></map>");
}

// A map naming 2,000 times one tileset of 63 MB.
HostileFiles oneTilesetNamedOften()
{
    std::string map = R"(<map version="1.8" orientation="orthogonal" width="1" height="1" tilewidth="32" tileheight="32">)";
    for (int i = 0; i < 2000; ++i)
        map += R"(<tileset firstgid=")" + std::to_string(1 + 176 * i) + R"(" source="t.tsx"/>)";
    map += R"(<layer name="a" width="1" height="1"><data encoding="csv">1</data></layer></map>)";
    std::string tileset = R"(<?xml version="1.0"?><!--)";
    tileset += std::string(63 * mebi - 200, 'x');
    tileset += R"(--><tileset name="t" tilewidth="32" tileheight="32" tilecount="176" columns="16"><image source="t.png" width="512" height="352"/></tileset>)";
    return {map, tileset, 1};
}

const struct {
    const char* name;
    const char* extension;
    std::function<HostileFiles()> files;
} cases[] = {
    {"62 MB of nested arrays", ".tmj", [] { return HostileFiles{std::string(tmjStart) + R"("layers": )" + std::string(62 * mebi, '[')}; }},
    {"31 Mi arrays nested and closed", ".tmj",
        [] { return HostileFiles{std::string(tmjStart) + R"("layers": )" + std::string(31 * mebi, '[') + std::string(31 * mebi, ']') + "}"}; }},
    {"4 Mi members of other names", ".tmj",
        [] {
            std::string map = tmjStart;
            for (std::size_t i = 0; i < 4 * mebi; ++i)
                map += "\"k" + std::to_string(i) + "\":0,";
            return HostileFiles{map + R"("k":0})"};
        }},
    {"31 Mi gids in a small layer", ".tmj",
        [] {
            return HostileFiles{std::string(tmjStart) + tmjTileset + R"("layers": [{"type": "tilelayer", "width": 1, "height": 1, "data": [)"
                + repeated("0,", 31 * mebi) + "0]}]}"};
        }},
    {"a million chunks of one cell, JSON", ".tmj", [] { return HostileFiles{millionChunks(true), {}, 1000 * 1000}; }},
    {"20 Mi nested elements", ".tmx", [] { return HostileFiles{std::string(tmxStart) + R"(infinite="0">)" + repeated("<a>", 20 * mebi)}; }},
    {"15 Mi empty elements", ".tmx", [] { return HostileFiles{std::string(tmxStart) + R"(infinite="0">)" + repeated("<a/>", 15 * mebi) + "</map>"}; }},
    {"8 Mi tile elements in a small layer", ".tmx",
        [] {
            return HostileFiles{std::string(tmxStart) + R"(infinite="0">)" + embeddedTileset + R"(<layer name="a" width="1" height="1"><data>)"
                + repeated("<tile/>", 8 * mebi) + "</data></layer></map>"};
        }},
    {"a million chunks of one cell, XML", ".tmx", [] { return HostileFiles{millionChunks(false), {}, 1000 * 1000}; }},
    {"one tileset of 63 MB named 2,000 times", ".tmx", oneTilesetNamedOften},
};

struct ChildRun {
    int status = -1;
    std::size_t peakBytes = 0;
};

// Runs import-tmx on `map` in a child held to 30 s of processor time and 2 GB of
// address space.
ChildRun importInChild(const std::string& map, const std::string& out)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit seconds{30, 30};
        const rlimit addressSpace{2048 * mebi, 2048 * mebi};
        ::setrlimit(RLIMIT_CPU, &seconds);
        ::setrlimit(RLIMIT_AS, &addressSpace);
        std::freopen("/dev/null", "w", stderr);
        ::execl(CLI_PROGRAM, CLI_PROGRAM, "import-tmx", map.c_str(), out.c_str(), "--empty-as-zero", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ChildRun run;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) == child) {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.peakBytes = std::size_t(usage.ru_maxrss) * 1024;
    }
    return run;
}

} // namespace

TEST(HostileMaps, AreReadInBoundedMemoryAndTime)
{
    TempFolder folder;
    writeBytes(folder.file("small.tmx"), std::string(tmxStart) + R"(infinite="0">)" + embeddedTileset
            + R"(<layer name="a" width="1" height="1"><data encoding="csv">1</data></layer></map>)");
    const ChildRun small = importInChild(folder.file("small.tmx"), folder.file("small.map"));
    ASSERT_EQ(small.status, 0);
    for (const auto& c : cases) {
        const HostileFiles files = c.files();
        const std::string map = folder.file(std::string("hostile") + c.extension);
        writeBytes(map, files.map);
        if (!files.tileset.empty())
            writeBytes(folder.file("t.tsx"), files.tileset);
        const std::size_t bytes = files.map.size() + files.tileset.size();
        ASSERT_LE(bytes, 64 * mebi) << c.name;
        const ChildRun run = importInChild(map, folder.file("out.map"));
        EXPECT_EQ(run.status, files.cells ? 0 : 1) << c.name;
        EXPECT_LE(run.peakBytes, small.peakBytes + 4 * bytes + 16 * files.cells)
            << c.name << ": " << (run.peakBytes >> 20) << " MB at peak for " << (bytes >> 20) << " MB of files";
        std::filesystem::remove(map);
    }
}
