/*
 * Allocates and sets the flood fill's cell bits, 64 to a word: 65 cells take (65 + 63) / 64 = 2
 * words.
 */
#include "cellregion.h"

namespace core {

CellMarks::CellMarks(std::int32_t width, std::int32_t height)
    : width_(width)
    , words_((std::size_t(width) * std::size_t(height) + 63) / 64)
{
}

void CellMarks::mark(const CellRun& run)
{
    for (std::int32_t x = run.left; x < run.right; ++x) {
        const std::size_t bit = index(x, run.y);
        words_[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
}

} // namespace core
