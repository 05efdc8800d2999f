#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace platform {
class Platform;
}

// Asks for a size with an input box; nothing on Cancel or when the answer is no whole
// number of `lowest` to `highest`, which the user is told, ending with `unchanged`. A
// lowest of INT32_MIN sets no lower limit.
std::optional<std::int32_t> askSize(
    platform::Platform& platform, const QString& prompt, std::int32_t lowest, std::int32_t highest, const QString& unchanged);

// A terrain's width and height, each a whole number of 1 to the grid's side.
struct TerrainSize {
    std::int32_t width;
    std::int32_t height;
};
std::optional<TerrainSize> askNewSize(platform::Platform& platform, const QString& unchanged);
