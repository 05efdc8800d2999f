/*
 * Errors travel through here as text: a helper returns or fills a string that stays empty on
 * success, and `fail` prints one and hands back the exit status. Bitmaps come in through
 * `bitmapOf`, are resampled by `scaledTo`, and pictures made of tiles leave through `writePng`,
 * which holds the complete encoded PNG in memory before it touches the output path.
 */
#include "output.h"

#include "fileio.h"
#include "pngwriter.h"
#include "progress.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace {

std::string encodeAndWritePng(const TiledPicture& picture, const std::string& path, Progress* progress)
{
    EncodedPng png;
    try {
        // `std::bad_alloc` is itself a `std::exception`, so its handler has to stay first to keep
        // its own message.
        png = encodePng(picture, progress);
    } catch (const std::bad_alloc&) {
        return path + ": out of memory while encoding the picture; nothing was written";
    } catch (const std::exception& failure) {
        return path + ": " + failure.what() + "; nothing was written";
    }
    if (const auto error = core::writeFileAtomically(path, png.pieces()))
        return describeWrite(*error);
    return {};
}

} // namespace

int fail(const std::string& message, int status)
{
    std::fprintf(stderr, "tolvek-cli: %s\n", message.c_str());
    return status;
}

bool pictureFits(std::int64_t width, std::int64_t height, std::string& refusal)
{
    constexpr std::int64_t maxSide = 32767;
    constexpr std::int64_t maxBytes = std::int64_t(1) << 30;
    // Four bytes a pixel: 16384 × 16384 comes to exactly 1 GiB and passes, while 32767 × 32767
    // keeps to the side limit but is refused at 4095 MB.
    const std::int64_t bytes = width * height * 4;
    if (width <= maxSide && height <= maxSide && bytes <= maxBytes)
        return true;
    refusal = "the picture would be " + std::to_string(width) + " × " + std::to_string(height) + " pixels, "
        + std::to_string(bytes / (1024 * 1024)) + " MB: at most 32767 pixels a side and 1024 MB; choose a smaller size";
    return false;
}

core::Picture loadBitmap(const std::string& path, std::string& error)
{
    std::string bytes;
    if (const auto failure = core::readWholeFile(path, bytes)) {
        error = describe(*failure);
        return {};
    }
    return bitmapOf(path, bytes, error);
}

core::Picture bitmapOf(const std::string& path, std::string_view bytes, std::string& error)
{
    core::BmpResult bitmap = core::decodeBmp(bytes);
    if (bitmap.refused()) {
        error = path + ": " + core::englishText(bitmap.refusal);
        return {};
    }
    return std::move(bitmap.picture);
}

core::Picture scaledTo(const core::Picture& picture, int side)
{
    core::Picture scaled = core::makePicture(side, side);
    for (int y = 0; y < side; ++y) {
        // Nearest source row, rounded down: from 64 rows to 16, y = 3 takes row 12 and y = 15 row
        // 60. As y < side, the result stays below the height.
        const int sourceY = int(std::int64_t(y) * picture.height / side);
        for (int x = 0; x < side; ++x)
            scaled.setPixel(x, y, picture.pixel(int(std::int64_t(x) * picture.width / side), sourceY));
    }
    return scaled;
}

std::string writePng(const TiledPicture& picture, const std::string& path, Progress* progress)
{
    const std::string error = encodeAndWritePng(picture, path, progress);
    // Told only after the file is written, so an encoding that succeeds but cannot be saved still
    // counts as stopped.
    if (progress)
        progress->finish(error.empty());
    return error;
}
