/*
 * Joins the chunks of an infinite layer into one dense grid of gids. coverChunks comes first: it
 * measures the box around the chunk rectangles, refuses sets that are too large or overlap, and
 * only then sizes the grid. placeChunk then copies one chunk at a time into it, finding its place
 * from the origin and width that coverChunks left in the layer.
 */
#include "chunks.h"

#include "layerdata.h"

#include <algorithm>
#include <limits>

namespace interchange {

namespace {

std::string placeOf(std::int64_t x, std::int64_t y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Why the chunks, within the box of `layer`, cannot be placed: two that hold the same
// cell, which readers would fill with either. Empty when none do.
std::string overlapRefusal(const std::vector<ChunkPlace>& chunks, const TiledLayer& layer)
{
    // One flag per cell of the box, so the layer's position and size must be set, and bounded,
    // before this call.
    std::vector<bool> held(std::size_t(layer.width) * std::size_t(layer.height));
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const ChunkPlace& chunk = chunks[i];
        for (std::int64_t y = chunk.y; y < chunk.y + chunk.height; ++y) {
            for (std::int64_t x = chunk.x; x < chunk.x + chunk.width; ++x) {
                // Row-major index from the box's corner: with the box at (-16, 0) and 32 wide,
                // cell (0, 1) gives 1 * 32 + 16 = 48.
                const std::size_t cell = std::size_t((y - layer.y) * layer.width + (x - layer.x));
                if (!held[cell]) {
                    held[cell] = true;
                    continue;
                }
                // A chunk visits each of its cells once, so a held cell belongs to an earlier
                // chunk and the search finds one.
                const auto earlier = std::find_if(chunks.begin(), chunks.begin() + std::ptrdiff_t(i), [&](const ChunkPlace& other) {
                    return x >= other.x && x < other.x + other.width && y >= other.y && y < other.y + other.height;
                });
                return "its chunks at " + placeOf(earlier->x, earlier->y) + " and " + placeOf(chunk.x, chunk.y) + " both hold the cell "
                    + placeOf(x, y);
            }
        }
    }
    return {};
}

} // namespace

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
        // Right and bottom lie one past the last cell: chunks 16 wide at x = -16 and x = 0 give 16
        // - (-16) = 32 columns.
        right = std::max(right, chunk.x + chunk.width);
        bottom = std::max(bottom, chunk.y + chunk.height);
    }
    const std::int64_t width = right - left;
    const std::int64_t height = bottom - top;
    // Each side is compared alone first, which keeps the product from wrapping around.
    if (width > std::int64_t(maxLayerGids) || height > std::int64_t(maxLayerGids)
        || std::uint64_t(width) * std::uint64_t(height) > maxLayerGids)
        return "its chunks span " + std::to_string(width) + " × " + std::to_string(height) + " cells, more than the "
            + std::to_string(maxLayerGids) + " of the largest terrain";
    // Set before the overlap check, which reads them; a layer refused there keeps this box but its
    // gids stay as they were.
    layer.x = int(left);
    layer.y = int(top);
    layer.width = int(width);
    layer.height = int(height);
    if (std::string error = overlapRefusal(chunks, layer); !error.empty())
        return error;
    // Cells that no chunk covers keep this 0.
    layer.gids.assign(std::size_t(width * height), 0);
    return {};
}

// Expects a chunk that coverChunks accepted for this layer, and at least width * height gids.
void placeChunk(const ChunkPlace& chunk, const std::vector<std::uint32_t>& gids, TiledLayer& layer)
{
    for (std::int64_t row = 0; row < chunk.height; ++row) {
        const auto from = gids.begin() + std::ptrdiff_t(row * chunk.width);
        const std::size_t to = std::size_t((chunk.y - layer.y + row) * layer.width + (chunk.x - layer.x));
        std::copy(from, from + std::ptrdiff_t(chunk.width), layer.gids.begin() + std::ptrdiff_t(to));
    }
}

} // namespace interchange
