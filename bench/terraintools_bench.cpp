// The terrain editor's tools through a document with its journal on, over the whole
// grid: a bucket fill of a 1001 × 1001 region and its undo, and random fills of the
// same region by the bucket and by the rectangle fill; each step is journalled as a
// user's would be.
#include "bucketfilltool.h"
#include "faketoolhost.h"
#include "tempfolder.h"

#include <benchmark/benchmark.h>

namespace {

struct WholeGrid {
    TempFolder folder;
    FakeToolHost host{core::TerrainGrid::side, core::TerrainGrid::side};
    BucketFillTool bucket{host};

    WholeGrid()
    {
        host.document().journal().setFolder(folder.file("state"));
        host.document().save(folder.file("grid.map"));
    }
    void fill() { bucket.press({0, Qt::LeftButton, {}}); }
};

void BM_BucketFillWholeGrid(benchmark::State& state)
{
    WholeGrid grid;
    std::int16_t texture = 0;
    for (auto _ : state) {
        grid.host.current = std::int16_t(++texture % 2);
        grid.fill();
    }
    state.counters["bytes_per_step"] = double(grid.host.document().history().keptBytes()) / double(state.iterations());
}
BENCHMARK(BM_BucketFillWholeGrid)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_UndoBucketFillWholeGrid(benchmark::State& state)
{
    WholeGrid grid;
    grid.host.current = 1;
    for (auto _ : state) {
        state.PauseTiming();
        grid.fill();
        state.ResumeTiming();
        grid.host.document().undo();
    }
}
BENCHMARK(BM_UndoBucketFillWholeGrid)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_RandomFillWholeGrid(benchmark::State& state)
{
    WholeGrid grid;
    for (const std::int16_t texture : {3, 4, 5, 6})
        grid.host.random.toggle(texture);
    grid.host.random.setOn(true);
    for (auto _ : state) {
        grid.fill();
        state.PauseTiming();
        grid.host.document().undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RandomFillWholeGrid)->Iterations(20)->Unit(benchmark::kMillisecond);

// Remplir Selection over the whole grid while random painting is on: the rectangle
// fill asks the set for each cell's value.
void BM_RandomRectangleFillWholeGrid(benchmark::State& state)
{
    WholeGrid grid;
    for (const std::int16_t texture : {3, 4, 5, 6})
        grid.host.random.toggle(texture);
    grid.host.random.setOn(true);
    TerrainDocument& document = grid.host.document();
    const int side = core::TerrainGrid::side;
    for (auto _ : state) {
        document.apply(core::TerrainEdit::ofRectangle(document.terrain().cells, 0, 0, side, side, grid.host.random.valueAt(1)), "Remplir Selection");
        state.PauseTiming();
        document.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RandomRectangleFillWholeGrid)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
