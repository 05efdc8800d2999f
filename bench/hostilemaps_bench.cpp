// Reading the hostile maps of the tests: the time each read takes, and the most memory
// the process holds while it reads, measured in a child so that each map starts from
// the same footing. A map whose peak passes four times its files' size beside the
// cells it gives is an error.
#include "hostilemaps.h"
#include "tempfolder.h"
#include "tiledread.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A line of /proc/self/status, in bytes.
std::size_t statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stoull(line.substr(field.size() + 1)) * 1024;
    return 0;
}

// The peak memory of reading the map at `path`, beyond what the process held before.
std::size_t peakOfReading(const std::string& path)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const std::size_t before = statusBytes("VmRSS");
        interchange::TiledMap map;
        interchange::readTiledMap(path, map);
        const std::size_t peak = statusBytes("VmHWM") - before;
        ::write(pipe[1], &peak, sizeof peak);
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::size_t peak = 0;
    if (::read(pipe[0], &peak, sizeof peak) != sizeof peak)
        peak = 0;
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    return peak;
}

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
    const std::size_t peak = peakOfReading(path);
    state.counters["peak_MB"] = double(peak) / (1 << 20);
    state.counters["bound_MB"] = double(bound) / (1 << 20);
    if (peak > bound)
        state.SkipWithError("the read held more than its bound");
}
BENCHMARK(ReadHostileMap)->DenseRange(0, 11)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
