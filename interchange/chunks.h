#pragma once

#include "tiledmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace interchange {

// Where one chunk of an infinite map's layer lies, in map cells.
struct ChunkPlace {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Makes `layer` the chunks' bounding box, every cell empty; empty on success, otherwise
// why not (no chunk, a chunk without cells, a box or chunks together larger than a layer
// may be, two chunks that hold the same cell). The layer's cells are not allocated for
// chunks that are refused.
std::string coverChunks(const std::vector<ChunkPlace>& chunks, TiledLayer& layer);

// Copies a chunk's gids, in row order, to its place in the layer that coverChunks made.
void placeChunk(const ChunkPlace& chunk, const std::vector<std::uint32_t>& gids, TiledLayer& layer);

} // namespace interchange
