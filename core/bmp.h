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

// Why what a picture file holds was refused, by the bitmap decoder or by another reader.
// The figures the reason names are in the refusal; each program words it in its language.
enum class PictureFault {
    none,
    notBitmap,
    truncated,
    unknownHeaderSize, // first: the header's size
    // Well-formed bitmaps of kinds this decoder leaves to another one.
    runLengthEncoded,
    holdsJpeg,
    holdsPng,
    alphaBitFields,
    unknownCompression, // first: the compression's code
    unsupportedBitDepth, // first: the bits per pixel
    bitFieldsDepth,
    badSize, // first × second: the width and the height
    tooLarge, // first × second: the width and the height
    badColourMasks,
    pixelsBeyondEnd,
    pixelsInsideHeader,
    paletteIntoPixels,
    colourOutsidePalette, // first: the colour index; second: the palette's colour count
    // From the other readers: no reader knows the kind, or one knew it and failed.
    unknownKind,
    damagedData,
};

struct PictureRefusal {
    PictureFault fault = PictureFault::none;
    std::int64_t first = 0;
    std::int64_t second = 0;
};

// The reason in English, e.g. "the file is truncated".
std::string englishText(const PictureRefusal& refusal);

struct BmpResult {
    Picture picture;
    // PictureFault::none on success.
    PictureRefusal refusal;

    bool refused() const { return refusal.fault != PictureFault::none; }
    // A well-formed bitmap of a kind this decoder does not handle (compressed variants):
    // the caller may hand it to another decoder.
    bool unsupported() const;
};

// Decodes a Windows bitmap held in memory. Never reads outside `bytes`, never allocates
// more than the declared size allows after checking it against the file's length.
BmpResult decodeBmp(std::string_view bytes);

// Encodes a picture as an uncompressed 24-bit bottom-up Windows bitmap, dropping alpha.
// Returns an empty string for a null picture.
std::string encodeBmp(const Picture& picture);

} // namespace core
