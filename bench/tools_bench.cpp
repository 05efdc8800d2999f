// The model's part of the painting tools on the largest terrain, each beside what the
// editors did before them: a bucket fill of a 1001 × 1001 region (the flood, its edit
// and doing it) and its undo, beside a rectangle fill of the same cells; a random fill
// of a 1001 × 1001 selection; and a 9 × 9 brush step added to a stroke, beside the
// single cell a stroke paints. Targets: the fill 30 ms, its undo 10 ms, the random
// fill 30 ms, the brush step 0.5 ms.
#include "brushsquare.h"
#include "cellregion.h"
#include "randompick.h"
#include "terrainedit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

constexpr int side = core::TerrainGrid::side;

std::unique_ptr<core::TerrainMap> plainTerrain(std::int16_t texture)
{
    auto terrain = std::make_unique<core::TerrainMap>();
    terrain->width = side;
    terrain->height = side;
    for (int y = 0; y < side; ++y)
        std::fill(terrain->cells.row(y), terrain->cells.row(y) + side, texture);
    return terrain;
}

core::TerrainEdit bucketFill(const core::TerrainMap& terrain, std::int16_t value)
{
    const std::int16_t clicked = terrain.cells(side / 2, side / 2);
    const auto runs = core::floodRegion(terrain.width, terrain.height, side / 2, side / 2,
        [&](std::int32_t x, std::int32_t y) { return terrain.cells(x, y) == clicked; });
    return core::TerrainEdit::ofRuns(terrain.cells, runs, [&](auto, auto) { return std::optional(value); });
}

// Each fill gives the whole terrain the other texture, so that every one is a full region.
void BM_BucketFill(benchmark::State& state)
{
    auto terrain = plainTerrain(3);
    std::int16_t value = 4;
    std::size_t kept = 0;
    for (auto _ : state) {
        const core::TerrainEdit edit = bucketFill(*terrain, value);
        edit.redo(*terrain);
        kept = edit.keptBytes();
        value = value == 4 ? 3 : 4;
    }
    state.counters["step_bytes"] = double(kept);
}
BENCHMARK(BM_BucketFill)->Unit(benchmark::kMillisecond);

void BM_BucketFillUndo(benchmark::State& state)
{
    auto terrain = plainTerrain(3);
    const core::TerrainEdit edit = bucketFill(*terrain, 4);
    edit.redo(*terrain);
    for (auto _ : state) {
        edit.undo(*terrain);
        state.PauseTiming();
        edit.redo(*terrain);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BucketFillUndo)->Unit(benchmark::kMillisecond);

// The rectangle fill (F2, F3) of the same cells, as the editors had it before.
void BM_RectangleFill(benchmark::State& state)
{
    auto terrain = plainTerrain(3);
    std::int16_t value = 4;
    std::size_t kept = 0;
    for (auto _ : state) {
        const core::TerrainEdit edit = core::TerrainEdit::ofRectangle(terrain->cells, 0, 0, side, side, [&](auto, auto) { return std::optional(value); });
        edit.redo(*terrain);
        kept = edit.keptBytes();
        value = value == 4 ? 3 : 4;
    }
    state.counters["step_bytes"] = double(kept);
}
BENCHMARK(BM_RectangleFill)->Unit(benchmark::kMillisecond);

// A rectangle fill of the whole terrain with a pick among four textures for each cell.
void BM_RandomFill(benchmark::State& state)
{
    auto terrain = plainTerrain(3);
    core::RandomPick pick({10, 11, 12, 13}, 1);
    for (auto _ : state) {
        const core::TerrainEdit edit = core::TerrainEdit::ofRectangle(terrain->cells, 0, 0, side, side, [&](auto, auto) { return std::optional(pick.next()); });
        edit.redo(*terrain);
    }
}
BENCHMARK(BM_RandomFill)->Unit(benchmark::kMillisecond);

// A stroke's next 9 × 9 square, the pointer moving a square at a time along a row so
// that every cell of it changes; a stroke ends at the end of the row.
void BM_BrushStep(benchmark::State& state)
{
    auto terrain = plainTerrain(3);
    constexpr int squares = side / core::largestBrush;
    core::TerrainEdit stroke;
    int step = 0;
    for (auto _ : state) {
        const int x = step % squares * core::largestBrush + core::largestBrush / 2;
        const int y = step / squares % squares * core::largestBrush + core::largestBrush / 2;
        const auto value = std::int16_t(step / (squares * squares) % 2 == 0 ? 4 : 3);
        core::TerrainEdit next;
        next.setCells(*terrain, core::brushSquare(x, y, core::largestBrush, side, side), [&](auto, auto) { return std::optional(value); });
        stroke.absorb(next);
        if (++step % squares == 0)
            stroke = core::TerrainEdit();
    }
}
BENCHMARK(BM_BrushStep)->Unit(benchmark::kMicrosecond);

// The single cell a stroke paints, as the editors had it before.
void BM_PaintOneCell(benchmark::State& state)
{
    auto terrain = plainTerrain(3);
    core::TerrainEdit stroke;
    int step = 0;
    for (auto _ : state) {
        core::TerrainEdit next;
        next.setCell(*terrain, step % side, step / side % side, std::int16_t(step / (side * side) % 2 == 0 ? 4 : 3));
        stroke.absorb(next);
        if (++step % side == 0)
            stroke = core::TerrainEdit();
    }
}
BENCHMARK(BM_PaintOneCell)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
