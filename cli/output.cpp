#include "output.h"

#include "fileio.h"
#include "pngwriter.h"

#include <cstdio>

int fail(const std::string& message, int status)
{
    std::fprintf(stderr, "tolvek-cli: %s\n", message.c_str());
    return status;
}

std::string describe(const core::FileError& error)
{
    return error.path + ": " + error.code.message();
}

bool pictureFits(std::int64_t width, std::int64_t height, std::string& refusal)
{
    constexpr std::int64_t maxSide = 32767;
    constexpr std::int64_t maxBytes = std::int64_t(1) << 30;
    const std::int64_t bytes = width * height * 4;
    if (width <= maxSide && height <= maxSide && bytes <= maxBytes)
        return true;
    refusal = "the picture would be " + std::to_string(width) + " × " + std::to_string(height) + " pixels, "
        + std::to_string(bytes / (1024 * 1024)) + " MB: at most 32767 pixels a side and 1024 MB; choose a smaller size";
    return false;
}

std::string writePng(const QImage& image, const std::string& path)
{
    if (const auto error = core::writeFileAtomically(path, encodePng(image)))
        return describe(*error);
    return {};
}
