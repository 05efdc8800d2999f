#pragma once

#include "bmp.h"

#include <cstdint>

namespace core {

inline constexpr std::uint32_t opaqueBlack = 0xFF000000u;

// The mean of a picture's red, green and blue, as an opaque 0xAARRGGBB colour; black
// for a null picture.
std::uint32_t meanColour(const Picture& picture);

} // namespace core
