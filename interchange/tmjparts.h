#pragma once

#include "chunks.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace interchange {

// The parts of a TMJ map or a TSJ tileset that the reader takes, gathered from the JSON
// as it streams past, so that what is kept is bounded by what is read and nothing else
// of the document is built: members the reader ignores are passed over, and nesting,
// layers, tilesets and gids are refused as soon as they are too many.
using Json = nlohmann::json;

// A layer's or a chunk's "data" as the file gives it: an array of gids, kept in the
// layer's gid store, or a string in the layer's encoding.
struct TmjData {
    enum class Kind { absent, gids, text, notTile, other };
    Kind kind = Kind::absent;
    // The string, or for notTile the first element that is no tile number, as written.
    std::string text;
    std::size_t from = 0;
    std::size_t count = 0;
};

struct TmjChunk {
    ChunkPlace place;
    TmjData data;
};

struct TmjLayer {
    // The scalar members read ("type", "name", "width", "height", "encoding",
    // "compression"); one of another kind is kept empty, for messages.
    Json members = Json::object();
    TmjData data;
    bool hasChunks = false;
    std::vector<TmjChunk> chunks;
    // The first chunk that could not be placed, told as the layer's reason.
    std::string chunkProblem;
    std::uint64_t chunkCells = 0;
    std::vector<std::uint32_t> gids;
};

struct TmjTileset {
    // The scalar members read ("name", "columns", ...).
    Json members = Json::object();
    // The ids of the tiles that have a picture of their own, as a collection of images
    // has, in the file's order.
    std::vector<std::uint32_t> imageTileIds;
};

struct TmjParts {
    Json members = Json::object();
    // The tilesets, in the file's order.
    std::vector<TmjTileset> tilesets;
    // The tile layers, groups entered, in the file's order.
    std::vector<TmjLayer> layers;
};

// Gathers the parts of the TMJ map in `bytes`; empty on success, otherwise the reason.
// With `tilesetOnly`, the document is one tileset, which becomes parts.tilesets[0].
std::string gatherTmjParts(const std::string& bytes, bool tilesetOnly, TmjParts& parts);

} // namespace interchange
