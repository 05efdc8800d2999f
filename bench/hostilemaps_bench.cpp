// Reading the hostile maps of the tests: the time each read takes, and the most memory
// the process holds while it reads, measured in a child so that each map starts from
// the same footing. A map whose peak passes four times its files' size beside the
// cells it gives is an error.
#include "childpeak.h"
#include "hostilemaps.h"
#include "tempfolder.h"
#include "tiledread.h"

#include <benchmark/benchmark.h>

namespace {

void ReadHostileMap(benchmark::State& state)
{
    const HostileMap& hostile = hostileMaps()[std::size_t(state.range(0))];
    state.SetLabel(hostile.name);
    TempFolder folder;
    const std::string path = folder.file(hostile.fileName);
    std::size_t bound = 0;
    {
        const HostileFiles files = hostile.files();
        writeBytes(path, files.map);
        if (!files.tileset.empty())
            writeBytes(folder.file("t.tsx"), files.tileset);
        bound = hostileMemoryBound(files);
    }
    for (auto _ : state) {
        interchange::TiledMap map;
        benchmark::DoNotOptimize(interchange::readTiledMap(path, map).ok());
    }
    const std::size_t peak = peakOf([&] {
        interchange::TiledMap map;
        interchange::readTiledMap(path, map);
    });
    state.counters["peak_MB"] = double(peak) / (1 << 20);
    state.counters["bound_MB"] = double(bound) / (1 << 20);
    if (peak > bound)
        state.SkipWithError("the read held more than its bound");
}
BENCHMARK(ReadHostileMap)->DenseRange(0, 11)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
