#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace interchange {

// How a tile layer's gids are stored in a map file's text.
enum class LayerEncoding { csv, base64 };
enum class LayerCompression { none, zlib, gzip, zstd };

// The encoding and compression that a map file names ("csv", "base64"; "", "zlib",
// "gzip", "zstd"); empty on success, otherwise the reason.
std::string layerFormatOf(std::string_view encoding, std::string_view compression, LayerEncoding& layerEncoding,
    LayerCompression& layerCompression);

// The most gids a layer may hold: those of the largest terrain, 1001 × 1001. Larger
// layers are refused before anything is decoded or allocated for them.
inline constexpr std::size_t maxLayerGids = 1001 * 1001;

// The most gids all the tile layers of one map may hold together, so that many small
// compressed layers cannot fill the memory either.
inline constexpr std::size_t maxMapGids = 16 * maxLayerGids;

// Why a finite layer of `width` × `height` cells is refused: no cell, or more than the
// largest terrain; empty when it is not.
std::string layerSizeRefusal(std::int64_t width, std::int64_t height);

// Why a map's layers, with `gids` together, hold too many; empty when they do not.
std::string mapGidsRefusal(std::size_t gids);

// The most tile layers and tilesets one map may have; more are refused as they are met,
// before anything of them is kept.
inline constexpr std::size_t maxMapTileLayers = 1024;
inline constexpr std::size_t maxMapTilesets = 4096;

// Groups of layers nest at most this deep: the readers enter them one call deeper each.
inline constexpr int maxGroupDepth = 64;
std::string groupDepthRefusal();

// Decodes exactly `count` gids from a layer's data into `gids`; empty on success,
// otherwise the reason, e.g. "its zlib data holds more than 6 tiles". Base64 data is
// 32-bit little-endian gids, compressed as told; the decompressed data may not grow
// past count × 4 bytes, so that a small file cannot make a large allocation.
std::string decodeLayerData(std::string_view text, LayerEncoding encoding, LayerCompression compression,
    std::size_t count, std::vector<std::uint32_t>& gids);

} // namespace interchange
