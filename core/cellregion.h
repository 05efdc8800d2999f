#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace core {

// Cells `left` to `right` − 1 of row `y`.
struct CellRun {
    std::int32_t y;
    std::int32_t left;
    std::int32_t right;

    bool operator==(const CellRun&) const = default;
};

// One bit per cell of a width × height rectangle: the cells a flood fill has reached.
class CellMarks {
public:
    CellMarks(std::int32_t width, std::int32_t height);

    bool has(std::int32_t x, std::int32_t y) const
    {
        const std::size_t bit = index(x, y);
        return (words_[bit / 64] >> (bit % 64)) & 1;
    }
    void mark(const CellRun& run);

private:
    std::size_t index(std::int32_t x, std::int32_t y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }

    std::int32_t width_;
    std::vector<std::uint64_t> words_;
};

// The region the bucket fill paints: the cells 4-connected to (x, y) (sharing a side,
// never only a corner) for which `same(x, y)` is true, inside [0, width) × [0, height);
// `same` is never asked about a cell outside it. The runs come sorted by row, then by
// left; none when (x, y) lies outside or is not `same`. A scanline fill: each run found
// is extended along its row, then the rows above and below it seed the next runs, so the
// work is a stack of seeds and one mark per cell of the rectangle, never a recursion.
template <class Same>
std::vector<CellRun> floodRegion(std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y, Same same)
{
    std::vector<CellRun> runs;
    if (x < 0 || y < 0 || x >= width || y >= height || !same(x, y))
        return runs;
    CellMarks marks(width, height);
    std::vector<std::pair<std::int32_t, std::int32_t>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [seedX, row] = seeds.back();
        seeds.pop_back();
        if (marks.has(seedX, row))
            continue;
        CellRun run{row, seedX, seedX + 1};
        while (run.left > 0 && same(run.left - 1, row))
            --run.left;
        while (run.right < width && same(run.right, row))
            ++run.right;
        marks.mark(run);
        runs.push_back(run);
        for (const std::int32_t next : {row - 1, row + 1}) {
            if (next < 0 || next >= height)
                continue;
            // One seed for each piece of the run's side that is still to reach.
            bool inPiece = false;
            for (std::int32_t cell = run.left; cell < run.right; ++cell) {
                const bool open = !marks.has(cell, next) && same(cell, next);
                if (open && !inPiece)
                    seeds.emplace_back(cell, next);
                inPiece = open;
            }
        }
    }
    std::sort(runs.begin(), runs.end(), [](const CellRun& a, const CellRun& b) { return a.y != b.y ? a.y < b.y : a.left < b.left; });
    return runs;
}

// Every cell of [0, width) × [0, height) for which `same(x, y)` is true, as runs sorted
// by row, then by left: the bucket fill's Shift+click.
template <class Same>
std::vector<CellRun> matchingCells(std::int32_t width, std::int32_t height, Same same)
{
    std::vector<CellRun> runs;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width;) {
            if (!same(x, y)) {
                ++x;
                continue;
            }
            CellRun run{y, x, x + 1};
            while (run.right < width && same(run.right, y))
                ++run.right;
            runs.push_back(run);
            x = run.right;
        }
    }
    return runs;
}

} // namespace core
