#pragma once

#include "bmp.h"

#include <cstdint>

namespace core {

inline constexpr std::uint32_t opaqueBlack = 0xFF000000u;

// Adds up colours' red, green and blue for their mean.
class ColourSum {
public:
    void add(std::uint32_t colour)
    {
        red_ += (colour >> 16) & 0xFF;
        green_ += (colour >> 8) & 0xFF;
        blue_ += colour & 0xFF;
        ++count_;
    }
    // Each level rounded to the nearest, as an opaque 0xAARRGGBB colour; black for none.
    std::uint32_t mean() const;

private:
    std::uint64_t red_ = 0;
    std::uint64_t green_ = 0;
    std::uint64_t blue_ = 0;
    std::uint64_t count_ = 0;
};

// The mean of a picture's red, green and blue, as an opaque 0xAARRGGBB colour; black
// for a null picture.
std::uint32_t meanColour(const Picture& picture);

} // namespace core
