/*
 * Brings the chunks of an infinite layer onto one rectangular grid. coverChunks has to run first:
 * it measures the chunks and sets the layer's origin, size and zeroed gids. placeChunk then relies
 * on that origin and width to copy a chunk's rows to their place.
 */
#include "chunks.h"

#include "layerdata.h"

#include <algorithm>
#include <limits>

namespace interchange {

std::string coverChunks(const std::vector<ChunkPlace>& chunks, TiledLayer& layer)
{
    if (chunks.empty())
        return "its infinite layer has no chunk";
    // Coordinates beyond 32 bits cannot come from an int attribute; the sums stay in 64.
    std::int64_t left = std::numeric_limits<std::int64_t>::max();
    std::int64_t top = left;
    std::int64_t right = std::numeric_limits<std::int64_t>::min();
    std::int64_t bottom = right;
    // Chunks may overlap, so their cells together are bounded too: what is decoded stays
    // within one largest layer, however many chunks claim the same place.
    std::uint64_t cells = 0;
    for (const ChunkPlace& chunk : chunks) {
        if (chunk.width < 1 || chunk.height < 1)
            return "it has a chunk of " + std::to_string(chunk.width) + " × " + std::to_string(chunk.height) + " cells";
        cells += std::uint64_t(chunk.width) * std::uint64_t(chunk.height);
        if (cells > maxLayerGids)
            return "its chunks hold more than the " + std::to_string(maxLayerGids) + " cells of the largest terrain";
        left = std::min(left, chunk.x);
        top = std::min(top, chunk.y);
        right = std::max(right, chunk.x + chunk.width);
        bottom = std::max(bottom, chunk.y + chunk.height);
    }
    const std::int64_t width = right - left;
    const std::int64_t height = bottom - top;
    // Each side is bounded before the two are multiplied, so the product stays near 10^12 at most
    // and cannot overflow.
    if (width > std::int64_t(maxLayerGids) || height > std::int64_t(maxLayerGids)
        || std::uint64_t(width) * std::uint64_t(height) > maxLayerGids)
        return "its chunks span " + std::to_string(width) + " × " + std::to_string(height) + " cells, more than the "
            + std::to_string(maxLayerGids) + " of the largest terrain";
    layer.x = int(left);
    layer.y = int(top);
    layer.width = int(width);
    layer.height = int(height);
    // Cells that no chunk covers keep this 0.
    layer.gids.assign(std::size_t(width * height), 0);
    return {};
}

// The chunk must be one that coverChunks measured, and `gids` must hold width × height entries, as
// neither is checked here. Where chunks overlap, the one placed last wins, its zeros included.
void placeChunk(const ChunkPlace& chunk, const std::vector<std::uint32_t>& gids, TiledLayer& layer)
{
    for (std::int64_t row = 0; row < chunk.height; ++row) {
        const auto from = gids.begin() + std::ptrdiff_t(row * chunk.width);
        // In a layer 48 wide that starts at (-16, 0), row 2 of a chunk at (0, 0) begins at 2 × 48
        // + 16 = 112.
        const std::size_t to = std::size_t((chunk.y - layer.y + row) * layer.width + (chunk.x - layer.x));
        std::copy(from, from + std::ptrdiff_t(chunk.width), layer.gids.begin() + std::ptrdiff_t(to));
    }
}

} // namespace interchange
