/*
 * Sums each colour channel over all pixels in 64 bits, then divides by the pixel count.
 */
#include "meancolour.h"

namespace core {

std::uint32_t meanColour(const Picture& picture)
{
    if (picture.isNull())
        return opaqueBlack;
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;
    for (const std::uint32_t pixel : picture.pixels) {
        red += (pixel >> 16) & 0xFF;
        green += (pixel >> 8) & 0xFF;
        blue += pixel & 0xFF;
    }
    const std::uint64_t count = picture.pixels.size();
    // Rounded to the nearest level.
    const auto mean = [count](std::uint64_t sum) { return std::uint32_t((sum + count / 2) / count); };
    return opaqueBlack | mean(red) << 16 | mean(green) << 8 | mean(blue);
}

} // namespace core
