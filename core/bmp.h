#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// A decoded picture: 32-bit 0xAARRGGBB pixels, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool isNull() const { return width <= 0 || height <= 0; }
    std::uint32_t pixel(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    void setPixel(int x, int y, std::uint32_t argb) { pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = argb; }
};

Picture makePicture(int width, int height, std::uint32_t fill = 0xFF000000u);

// Largest width or height accepted from a file, and largest pixel count.
inline constexpr int maxPictureSide = 16384;
inline constexpr std::int64_t maxPicturePixels = 64ll * 1024 * 1024;

struct BmpResult {
    Picture picture;
    // Empty on success; otherwise a short English reason, e.g. "the file is truncated".
    std::string error;
    // True when the file is a well-formed bitmap of a kind this decoder does not handle
    // (compressed variants); the caller may hand it to another decoder.
    bool unsupported = false;
};

// Decodes a Windows bitmap held in memory. Never reads outside `bytes`, never allocates
// more than the declared size allows after checking it against the file's length.
BmpResult decodeBmp(std::string_view bytes);

// Encodes a picture as an uncompressed 24-bit bottom-up Windows bitmap, dropping alpha.
// Returns an empty string for a null picture.
std::string encodeBmp(const Picture& picture);

} // namespace core
