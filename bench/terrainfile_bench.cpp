// Loading and saving the largest terrain, against plain std::from_chars and
// std::to_chars loops over the same numbers: the reader of the editors' own form, which
// takes nearly every file, the full reader and the strict check behind it.
#include "allocationcounter.h"
#include "filecheck.h"
#include "fileio.h"
#include "plainterrain.h"
#include "terrainfile.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int side = core::TerrainGrid::side;

const core::TerrainMap& largestTerrain()
{
    // Built on the first call and kept until the program ends. Benchmarks fetch it before their
    // loops, so the building is not timed.
    static const auto terrain = [] {
        auto map = std::make_unique<core::TerrainMap>();
        map->width = side;
        map->height = side;
        // Most cells hold 0 to 175. Columns 0, 50 and so on up to 1000 are lowered by 200, which
        // gives negative numbers from -200 to -25 and makes the sign part of the work. Cell (1, 0)
        // holds 7, and cell (50, 0) holds 350 % 176 - 200 = -26.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                map->cells(x, y) = std::int16_t((x * 7 + y * 13) % 176 - (x % 50 == 0 ? 200 : 0));
        return map;
    }();
    return *terrain;
}

const std::string& largestFile()
{
    static const std::string bytes = core::formatTerrain(largestTerrain());
    return bytes;
}

std::string scratchPath()
{
    const char* folder = std::getenv("TMPDIR");
    // The process id keeps two runs at the same time from writing to one file.
    return std::string(folder ? folder : "/tmp") + "/tolvek-bench-" + std::to_string(::getpid()) + ".map";
}

// The caller reads before and then resets the peak, so the peak cannot lie below it and the
// unsigned difference cannot wrap. The peak is read ahead of largestFile(), which may allocate on
// its first call.
void reportPeak(benchmark::State& state, std::size_t before)
{
    state.counters["extra_bytes"] = double(allocation::peak() - before);
    state.counters["file_bytes"] = double(largestFile().size());
}

void BM_ParseTerrain(benchmark::State& state)
{
    const std::string& bytes = largestFile();
    auto terrain = std::make_unique<core::TerrainMap>();
    for (auto _ : state) {
        core::parseTerrain(bytes, *terrain);
        // Handing over the last cell keeps the compiler from dropping the parse as unused.
        benchmark::DoNotOptimize(terrain->cells(1000, 1000));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseTerrain)->Unit(benchmark::kMillisecond);

// The file in the editors' own form, as tolvek-cli and the editors read it first.
void BM_ReadPlainTerrain(benchmark::State& state)
{
    const std::string& bytes = largestFile();
    auto terrain = std::make_unique<core::TerrainMap>();
    for (auto _ : state) {
        core::readPlainTerrain(bytes, *terrain);
        benchmark::DoNotOptimize(terrain->cells(1000, 1000));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadPlainTerrain)->Unit(benchmark::kMillisecond);

void BM_CheckTerrainFile(benchmark::State& state)
{
    const std::string& bytes = largestFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(core::checkTerrainFile(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CheckTerrainFile)->Unit(benchmark::kMillisecond);

void BM_FromCharsBaseline(benchmark::State& state)
{
    const std::string& bytes = largestFile();
    // Room for the 1,002,001 cells and two numbers more.
    auto cells = std::make_unique<std::int16_t[]>(std::size_t(side) * side + 2);
    for (auto _ : state) {
        const char* p = bytes.data();
        const char* end = p + bytes.size();
        std::size_t n = 0;
        while (p < end) {
            // The loop relies on a file of numbers parted only by spaces and line ends. At any
            // other character from_chars would not move p forward.
            while (p < end && (*p == ' ' || *p == '\r' || *p == '\n'))
                ++p;
            // After the last line break no number is left. Without this test from_chars would get
            // an empty range and a false 0 would be stored.
            if (p == end)
                break;
            std::int32_t value = 0;
            p = std::from_chars(p, end, value).ptr;
            cells[n++] = std::int16_t(value);
        }
        benchmark::DoNotOptimize(cells[n - 1]);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_FromCharsBaseline)->Unit(benchmark::kMillisecond);

void BM_FormatTerrain(benchmark::State& state)
{
    const core::TerrainMap& terrain = largestTerrain();
    for (auto _ : state)
        benchmark::DoNotOptimize(core::formatTerrain(terrain));
}
BENCHMARK(BM_FormatTerrain)->Unit(benchmark::kMillisecond);

void BM_ToCharsBaseline(benchmark::State& state)
{
    const core::TerrainMap& terrain = largestTerrain();
    // A cell takes at most seven characters: a space, five digits and a space for 32767, or six
    // characters and a space for -32768. Each row adds two for its line end, so the buffer holds
    // 1001 * 7009 = 7,016,009.
    auto out = std::make_unique<char[]>(std::size_t(side) * (side * 7 + 2));
    for (auto _ : state) {
        char* at = out.get();
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const std::int16_t cell = terrain.cells(x, y);
                // A number without a minus sign gets a space in its place, so 5 is written as " 5
                // " and -5 as "-5 ".
                if (cell >= 0)
                    *at++ = ' ';
                at = std::to_chars(at, at + 6, cell).ptr;
                *at++ = ' ';
            }
            *at++ = '\r';
            *at++ = '\n';
        }
        benchmark::DoNotOptimize(out[std::size_t(at - out.get()) - 1]);
    }
}
BENCHMARK(BM_ToCharsBaseline)->Unit(benchmark::kMillisecond);

// The whole file commands, disk included: in real time, for the time the disk takes is
// no time of this process.
void BM_LoadTerrainFile(benchmark::State& state)
{
    const std::string path = scratchPath();
    core::writeFileAtomically(path, largestFile());
    // The terrain is allocated before the count is taken, so extra_bytes shows only what the
    // reading itself holds on top of it.
    auto terrain = std::make_unique<core::TerrainMap>();
    const std::size_t before = allocation::current();
    // The reset must follow the writing of the file above, or the buffers used for that could
    // count as the peak of the load.
    allocation::resetPeak();
    for (auto _ : state)
        core::readTerrainFile(path, *terrain);
    reportPeak(state, before);
    ::unlink(path.c_str());
}
BENCHMARK(BM_LoadTerrainFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveTerrainFile(benchmark::State& state)
{
    const std::string path = scratchPath();
    // Fetched before the count is taken, since the first call allocates the whole map, which would
    // otherwise appear as memory the save needs.
    const core::TerrainMap& terrain = largestTerrain();
    const std::size_t before = allocation::current();
    allocation::resetPeak();
    for (auto _ : state)
        core::writeTerrainFile(path, terrain);
    reportPeak(state, before);
    ::unlink(path.c_str());
}
BENCHMARK(BM_SaveTerrainFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
