// The bitmap checks in front of picture loading, on any bytes. A picture accepted keeps
// within the size limits, and encoding it and decoding that gives back its pixels
// (opaque, since the bitmaps we write hold no alpha).
#include "bmp.h"
#include "property.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const core::BmpResult result = core::decodeBmp(std::string_view(reinterpret_cast<const char*>(data), size));
    const core::Picture& picture = result.picture;
    if (result.refused()) {
        require(picture.isNull() && picture.pixels.empty(), "a refused file gives no picture");
        return 0;
    }
    require(!result.unsupported(), "an accepted file is supported");
    require(!picture.isNull() && picture.width <= core::maxPictureSide && picture.height <= core::maxPictureSide
            && std::int64_t(picture.width) * picture.height <= core::maxPicturePixels,
        "an accepted picture keeps within the limits");
    require(picture.pixels.size() == std::size_t(picture.width) * std::size_t(picture.height), "every pixel is there");

    const core::BmpResult again = core::decodeBmp(core::encodeBmp(picture));
    require(!again.refused(), "an encoded picture decodes");
    require(again.picture.width == picture.width && again.picture.height == picture.height, "an encoded picture keeps its size");
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        require(again.picture.pixels[i] == (picture.pixels[i] | 0xFF000000u), "an encoded picture keeps its pixels");
    return 0;
}
