// diff and merge of the largest terrains, against format of one, and the picture of ten
// changed cells on one, against render: the commands as tolvek-cli runs them, files and all.
#include "commands.h"

#include "terrainfile.h"
#include "tempfolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int side = core::TerrainGrid::side;
// render refuses pictures above 1024 MB: 15 pixels a cell is the most a whole terrain takes.
const std::string pictureSide = "8";

// Files of the largest terrain: the base, ours and theirs with cells painted apart.
struct Files {
    TempFolder folder;
    std::string base = folder.file("base.map");
    std::string ours = folder.file("ours.map");
    std::string theirs = folder.file("theirs.map");
    std::string out = folder.file("out.map");
    std::string picture = folder.file("out.png");

    Files()
    {
        auto terrain = std::make_unique<core::TerrainMap>();
        terrain->width = side;
        terrain->height = side;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                terrain->cells(x, y) = std::int16_t((x * 7 + y * 13) % 176);
        core::writeTerrainFile(base, *terrain);
        for (int n = 0; n < 10; ++n)
            terrain->cells(100 * n, 500) = 175;
        core::writeTerrainFile(ours, *terrain);
        terrain->cells(3, 3) = 1;
        terrain->cells(900, 900) = 2;
        core::writeTerrainFile(theirs, *terrain);
    }
};

const Files& files()
{
    static const Files made;
    return made;
}

// Runs a command with its standard output, which lists cells, sent nowhere.
template <class Command>
int quietly(Command command)
{
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    ::dup2(nowhere, STDOUT_FILENO);
    const int status = command();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(nowhere);
    ::close(saved);
    return status;
}

void expect(benchmark::State& state, int status, int expected)
{
    if (status != expected)
        state.SkipWithError("the command ended with an unexpected status");
}

void BM_Format(benchmark::State& state)
{
    for (auto _ : state)
        expect(state, formatCommand({files().base, files().out}), 0);
}

void BM_Diff(benchmark::State& state)
{
    for (auto _ : state)
        expect(state, quietly([] { return diffCommand({files().base, files().ours}, PROGRAM_FOLDER); }), 1);
}

void BM_Merge(benchmark::State& state)
{
    for (auto _ : state)
        expect(state, quietly([] { return mergeCommand({files().base, files().ours, files().theirs, "-o", files().out}, PROGRAM_FOLDER); }), 0);
}

void BM_Render(benchmark::State& state)
{
    for (auto _ : state)
        expect(state, renderCommand({files().base, files().picture, "--tile-size", pictureSide}, PROGRAM_FOLDER), 0);
}

void BM_DiffPicture(benchmark::State& state)
{
    for (auto _ : state)
        expect(state,
            quietly([] { return diffCommand({files().base, files().ours, "--png", files().picture, "--tile-size", pictureSide}, PROGRAM_FOLDER); }),
            1);
}

BENCHMARK(BM_Format)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Diff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffPicture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
