/*
 * Averages a picture by summing each channel over its pixels, then dividing once.
 */
#include "meancolour.h"

namespace core {

std::uint32_t ColourSum::mean() const
{
    if (count_ == 0)
        return opaqueBlack;
    // Half the count rounds: sum 5 over 2 gives (5 + 1) / 2 = 3.
    const auto level = [this](std::uint64_t sum) { return std::uint32_t((sum + count_ / 2) / count_); };
    return opaqueBlack | level(red_) << 16 | level(green_) << 8 | level(blue_);
}

std::uint32_t meanColour(const Picture& picture)
{
    ColourSum sum;
    for (const std::uint32_t pixel : picture.pixels)
        sum.add(pixel);
    return sum.mean();
}

} // namespace core
