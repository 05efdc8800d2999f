/*
 * Reads the whole file, then picks the decoder by its first bytes, so the file's extension plays
 * no part. PNG data goes through libpng's simplified interface in two steps, header then pixels,
 * with the size limits applied in between.
 */
#include "tilesetpicture.h"

#include "output.h"

#include "fileio.h"

#include <png.h>

#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view pngSignature = "\x89PNG\r\n\x1a\n";

core::Picture pngOf(const std::string& path, std::string_view bytes, std::string& error)
{
    // libpng requires the structure zeroed and its version set before the first call.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Each failure leaves through here, so that what libpng holds for the image is released. The
    // reason is a string of its own, built before the release.
    const auto refuse = [&](const std::string& reason) {
        png_image_free(&image);
        error = path + ": " + reason;
        return core::Picture();
    };
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return refuse("it is no PNG picture that can be read (" + std::string(image.message) + ")");
    // Only the header has been read so far, so an oversized picture is refused before its pixels
    // are allocated. Both limits count: 16384 × 16384 passes the first but is four times the
    // 67108864 pixels of the second.
    if (image.width > png_uint_32(core::maxPictureSide) || image.height > png_uint_32(core::maxPictureSide)
        || std::int64_t(image.width) * image.height > core::maxPicturePixels)
        return refuse("the picture is " + std::to_string(image.width) + " × " + std::to_string(image.height) + " pixels, more than the "
            + std::to_string(core::maxPictureSide) + " a side and " + std::to_string(core::maxPicturePixels) + " in all that are read");
    // Blue, green, red and alpha bytes are the 0xAARRGGBB pixels of a picture on this
    // little-endian machine.
    image.format = PNG_FORMAT_BGRA;
    core::Picture picture = core::makePicture(int(image.width), int(image.height));
    // A row stride of 0 tells libpng that the rows follow each other without padding, top row
    // first, as Picture stores them.
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr))
        return refuse("its pixels cannot be read (" + std::string(image.message) + ")");
    png_image_free(&image);
    return picture;
}

} // namespace

core::Picture loadTilesetPicture(const std::string& path, std::string& error)
{
    std::string bytes;
    if (const auto failure = core::readWholeFile(path, bytes)) {
        error = describe(*failure);
        return {};
    }
    return bytes.starts_with(pngSignature) ? pngOf(path, bytes, error) : bitmapOf(path, bytes, error);
}
