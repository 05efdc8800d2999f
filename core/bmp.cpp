/*
 * Decodes uncompressed Windows bitmaps into 0xAARRGGBB pictures, encodes pictures as 24-bit
 * bitmaps and words the reasons for a refusal. Decoding has two phases: the headers are first
 * checked against each other and against the length of the bytes, and what they say is gathered in
 * a Layout. Only then is memory taken for the pixels and are the rows read, without further bounds
 * checks, so the row readers rely on the first phase having succeeded. Palette indices are checked
 * after the rows, since no header can vouch for them.
 */
#include "bmp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace core {
namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t infoHeaderSize = 40;
constexpr std::uint32_t pixelsPerMetre = 2835; // 72 dpi

// The values are those of the header's compression field, which is compared with them as a raw
// number, so they must not be renumbered.
enum Compression : std::uint32_t {
    rgb = 0,
    rle8 = 1,
    rle4 = 2,
    bitFields = 3,
    jpeg = 4,
    png = 5,
    alphaBitFields = 6,
};

using Bytes = const unsigned char*;

// Put together byte by byte, lowest first, so neither the alignment of p nor the byte order of the
// machine matters: 0x28 0x00 gives 40. The caller makes sure that the bytes exist.
std::uint32_t read16(Bytes p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

// Each byte is widened before its shift; left as an int, a last byte of 0x80 or more would be
// shifted into the sign bit.
std::uint32_t read32(Bytes p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
        | std::uint32_t(p[3]) << 24;
}

// The casts drop all but the low 8 bits of each part, which lets write32 pass its whole value for
// the low half.
void write16(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void write32(unsigned char* p, std::uint32_t v)
{
    write16(p, v);
    write16(p + 2, v >> 16);
}

BmpResult refused(PictureRefusal refusal)
{
    BmpResult result;
    result.refusal = refusal;
    return result;
}

std::string sizeText(std::int64_t width, std::int64_t height)
{
    return "(" + std::to_string(width) + " × " + std::to_string(height) + ")";
}

// Where the pixels are and how to read them, once the headers have been checked
// against each other and against the file's length.
struct Layout {
    int width = 0;
    int height = 0;
    // Set by a negative height in the header; the height kept here is positive.
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = rgb;
    // The masks stay zero for palette pictures and 24-bit ones, which are decoded without them.
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
    // Zero means that the file gives no alpha, and every pixel then comes out opaque.
    std::uint32_t alphaMask = 0;
    std::size_t paletteOffset = 0;
    std::size_t paletteCount = 0;
    std::size_t paletteEntrySize = 4;
    // Counted from the start of the file, as is paletteOffset.
    std::size_t pixelOffset = 0;
    // Bytes from one row of the file to the next, padding included.
    std::size_t stride = 0;
};

// Shifted down to bit 0, an unbroken run of ones shares no bit with itself plus one. 0x7C00
// becomes 0x1F, and 0x1F & 0x20 is 0; 0x0500 becomes 5, and 5 & 6 is 4, so it is refused. An empty
// mask passes, as a channel may be absent.
bool isContiguous(std::uint32_t mask)
{
    if (mask == 0)
        return true;
    const std::uint64_t bits = std::uint64_t(mask) >> std::countr_zero(mask);
    return (bits & (bits + 1)) == 0;
}

bool masksAreValid(const Layout& layout)
{
    const std::uint32_t masks[] = {layout.redMask, layout.greenMask, layout.blueMask, layout.alphaMask};
    std::uint32_t all = 0;
    int bitTotal = 0;
    for (const std::uint32_t mask : masks) {
        if (!isContiguous(mask))
            return false;
        all |= mask;
        bitTotal += std::popcount(mask);
    }
    // Masks that share a bit have fewer bits together than the sum of their own: 0x00FF and 0x0FF0
    // add up to 16 bits but cover 12.
    const bool overlapping = std::popcount(all) != bitTotal;
    const bool beyondPixel = layout.bitCount == 16 && all > 0xFFFFu;
    const bool colourless = (layout.redMask | layout.greenMask | layout.blueMask) == 0;
    return !overlapping && !beyondPixel && !colourless;
}

// Reads and checks everything before the pixels. On failure the result carries the reason.
BmpResult readLayout(std::string_view file, Layout& layout)
{
    const auto* p = reinterpret_cast<Bytes>(file.data());
    const std::size_t size = file.size();
    if (size < 2 || p[0] != 'B' || p[1] != 'M')
        return refused({PictureFault::notBitmap});
    // The 4 bytes after the file header hold the info header's size, which has to be read before
    // the rest can be measured.
    if (size < fileHeaderSize + 4)
        return refused({PictureFault::truncated});

    const std::uint32_t headerSize = read32(p + fileHeaderSize);
    // The 12-byte header has 16-bit sizes, 3-byte palette entries and no compression or colour
    // count, so those two keep their defaults of rgb and 0.
    const bool core = headerSize == 12;
    if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108
        && headerSize != 124)
        return refused({PictureFault::unknownHeaderSize, headerSize});
    if (size < fileHeaderSize + headerSize)
        return refused({PictureFault::truncated});

    const Bytes header = p + fileHeaderSize;
    // 64 bits wide so that neither negating a height of -2^31 nor multiplying the two sides can
    // overflow.
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t coloursUsed = 0;
    if (core) {
        width = read16(header + 4);
        height = read16(header + 6);
        layout.bitCount = int(read16(header + 10));
        layout.paletteEntrySize = 3;
    } else {
        width = std::int32_t(read32(header + 4));
        height = std::int32_t(read32(header + 8));
        layout.bitCount = int(read16(header + 14));
        layout.compression = read32(header + 16);
        coloursUsed = read32(header + 32);
    }

    switch (layout.compression) {
    case rgb:
    case bitFields:
        break;
    case rle8:
    case rle4:
        return refused({PictureFault::runLengthEncoded});
    case jpeg:
        return refused({PictureFault::holdsJpeg});
    case png:
        return refused({PictureFault::holdsPng});
    case alphaBitFields:
        return refused({PictureFault::alphaBitFields});
    default:
        return refused({PictureFault::unknownCompression, layout.compression});
    }

    const int bpp = layout.bitCount;
    // With a 12-byte header 16 and 32 bits are refused; the other depths go with any header size
    // accepted above.
    const bool depthKnown = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24
        || (!core && (bpp == 16 || bpp == 32));
    if (!depthKnown)
        return refused({PictureFault::unsupportedBitDepth, bpp});
    if (layout.compression == bitFields && bpp != 16 && bpp != 32)
        return refused({PictureFault::bitFieldsDepth});

    layout.topDown = height < 0;
    height = std::abs(height);
    if (width <= 0 || height == 0)
        return refused({PictureFault::badSize, width, height});
    // The sides are tested before the product. 16384 × 4096 is exactly the largest pixel count and
    // passes, while 16384 × 16384 passes the side test but is refused for its product.
    if (width > maxPictureSide || height > maxPictureSide || width * height > maxPicturePixels)
        return refused({PictureFault::tooLarge, width, height});
    layout.width = int(width);
    layout.height = int(height);

    std::size_t tableOffset = fileHeaderSize + headerSize;
    if (layout.compression == bitFields) {
        // A plain info header is followed by the three masks; larger headers hold them.
        Bytes masks = header + infoHeaderSize;
        // In both cases the masks start 40 bytes into the header. After a 40-byte header they are
        // 12 bytes more, not covered by the length check above, so the file must reach 14 + 40 +
        // 12 = 66 bytes.
        if (headerSize == infoHeaderSize) {
            tableOffset += 12;
            if (size < tableOffset)
                return refused({PictureFault::truncated});
        }
        layout.redMask = read32(masks);
        layout.greenMask = read32(masks + 4);
        layout.blueMask = read32(masks + 8);
        // A 52-byte header ends after the blue mask; reading a fourth one there would take bytes
        // that belong to what follows.
        if (headerSize >= 56)
            layout.alphaMask = read32(masks + 12);
        if (!masksAreValid(layout))
            return refused({PictureFault::badColourMasks});
    } else if (bpp == 16) {
        // Without masks of its own a 16-bit pixel has 5 bits to a channel, and its top bit is
        // ignored because alphaMask stays zero.
        layout.redMask = 0x7C00;
        layout.greenMask = 0x03E0;
        layout.blueMask = 0x001F;
    } else if (bpp == 32) {
        layout.redMask = 0x00FF0000;
        layout.greenMask = 0x0000FF00;
        layout.blueMask = 0x000000FF;
    }

    std::size_t tableEnd = tableOffset;
    if (bpp <= 8) {
        // A colour count of zero stands for the full palette, 256 entries at 8 bits. The 12-byte
        // header has no count, so it gets the full palette too: 768 bytes at 3 bytes an entry.
        const std::size_t fullPalette = std::size_t(1) << bpp;
        // Entries past 2^bpp can never be indexed, so a larger count only costs reading.
        layout.paletteCount = coloursUsed == 0 ? fullPalette : std::min<std::size_t>(coloursUsed, fullPalette);
        layout.paletteOffset = tableOffset;
        tableEnd += layout.paletteCount * layout.paletteEntrySize;
    }

    layout.pixelOffset = read32(p + 10);
    if (layout.pixelOffset > size)
        return refused({PictureFault::pixelsBeyondEnd});
    if (layout.pixelOffset < tableOffset)
        return refused({PictureFault::pixelsInsideHeader});
    // With the check against the file's size above, this also proves that the whole palette lies
    // inside the file, so decodeIndexed can read it unchecked.
    if (layout.pixelOffset < tableEnd)
        return refused({PictureFault::paletteIntoPixels});

    // Rows are padded to a multiple of 4 bytes. Five pixels of 24 bits are 120 bits; (120 + 31) /
    // 32 is 4, times 4 makes 16 bytes for 15 bytes of pixels.
    const std::uint64_t stride = (std::uint64_t(width) * std::uint64_t(bpp) + 31) / 32 * 4;
    // The subtraction cannot wrap round, as an offset beyond the end has been refused above. The
    // last row must have its padding too.
    if (stride * std::uint64_t(height) > size - layout.pixelOffset)
        return refused({PictureFault::truncated});
    layout.stride = std::size_t(stride);
    return {};
}

// Turns one channel of a packed pixel into its 8-bit value, already in place in 0xAARRGGBB.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    // Indexed by the field's kept bits; a field of fewer than 8 bits uses only the start of the
    // table.
    std::array<std::uint32_t, 256> values{};

    // The shift also drops the low bits of a field wider than 8 bits, so the index stays below
    // 256.
    std::uint32_t operator()(std::uint32_t pixel) const { return values[(pixel & mask) >> shift]; }
};

// Keeps at most the top 8 bits of the field and scales them to 0..255, so the table stays small.
Channel makeChannel(std::uint32_t mask, int position, std::uint32_t whenAbsent)
{
    Channel channel;
    channel.mask = mask;
    // A zero mask turns every pixel into index 0, so this one entry is the channel's value
    // throughout.
    if (mask == 0) {
        channel.values[0] = whenAbsent;
        return channel;
    }
    const int bits = std::popcount(mask);
    const int kept = std::min(bits, 8);
    // Puts the lowest kept bit at bit 0. For 0x07E0 that is 5 + 6 - 6 = 5; for the 10-bit field
    // 0x3FF00000 it is 20 + 10 - 8 = 22, which loses the lowest two bits.
    channel.shift = std::countr_zero(mask) + bits - kept;
    const std::uint32_t top = (1u << kept) - 1;
    // Adding top / 2 rounds to the nearest value. In a 5-bit field 16 becomes (4080 + 15) / 31 =
    // 132, and the largest value, 31, becomes exactly 255.
    for (std::uint32_t v = 0; v <= top; ++v)
        channel.values[v] = ((v * 255 + top / 2) / top) << position;
    return channel;
}

// Writes one row and raises highestIndex to the largest index met. The caller passes the same
// variable for every row, so one comparison at the end judges the whole picture.
template <int Bits>
void decodeIndexedRow(Bytes row, std::uint32_t* out, int width,
                      const std::array<std::uint32_t, 256>& colours, unsigned& highestIndex)
{
    constexpr int perByte = 8 / Bits;
    constexpr unsigned indexMask = (1u << Bits) - 1;
    unsigned highest = highestIndex;
    for (int x = 0; x < width; ++x) {
        // The leftmost pixel is in the highest bits of its byte. At 4 bits x = 0 shifts by 4 and x
        // = 1 by 0; at 1 bit x = 10 is bit 5 of the second byte.
        const int shift = 8 - Bits - (x % perByte) * Bits;
        const unsigned index = (unsigned(row[x / perByte]) >> shift) & indexMask;
        highest = std::max(highest, index);
        // An index has at most 8 bits and the table 256 entries, so even an index outside the
        // file's palette reads within the array.
        out[x] = colours[index];
    }
    highestIndex = highest;
}

// Walks the rows in file order and hands decodeRow the start of each with the start of its row in
// the picture. In a bottom-up file of height 3, row 0 goes to y = 2. The picture's pixels must
// already have their full size.
template <typename DecodeRow>
void decodeRows(const Layout& layout, Bytes pixels, Picture& picture, DecodeRow decodeRow)
{
    for (int r = 0; r < layout.height; ++r) {
        const int y = layout.topDown ? r : layout.height - 1 - r;
        decodeRow(pixels + std::size_t(r) * layout.stride,
                  picture.pixels.data() + std::size_t(y) * std::size_t(layout.width));
    }
}

// Refuses the picture when a pixel names a colour the palette does not have.
PictureRefusal decodeIndexed(const Layout& layout, Bytes file, Picture& picture)
{
    // Unused entries stay zero; the index check below refuses any pixel that reached them.
    std::array<std::uint32_t, 256> colours{};
    // Entries are stored blue, green, red. A fourth byte, if there is one, is skipped and the
    // colour made opaque.
    Bytes entry = file + layout.paletteOffset;
    for (std::size_t i = 0; i < layout.paletteCount; ++i, entry += layout.paletteEntrySize)
        colours[i] = 0xFF000000u | std::uint32_t(entry[2]) << 16 | std::uint32_t(entry[1]) << 8 | entry[0];

    unsigned highestIndex = 0;
    const int width = layout.width;
    const Bytes pixels = file + layout.pixelOffset;
    switch (layout.bitCount) {
    case 1:
        decodeRows(layout, pixels, picture, [&](Bytes row, std::uint32_t* out) {
            decodeIndexedRow<1>(row, out, width, colours, highestIndex);
        });
        break;
    case 4:
        decodeRows(layout, pixels, picture, [&](Bytes row, std::uint32_t* out) {
            decodeIndexedRow<4>(row, out, width, colours, highestIndex);
        });
        break;
    default:
        decodeRows(layout, pixels, picture, [&](Bytes row, std::uint32_t* out) {
            decodeIndexedRow<8>(row, out, width, colours, highestIndex);
        });
        break;
    }
    // Indices start at 0, so with 16 colours 15 passes and 16 is refused.
    if (highestIndex >= layout.paletteCount)
        return {PictureFault::colourOutsidePalette, highestIndex, std::int64_t(layout.paletteCount)};
    return {};
}

// 24-bit pixels and 32-bit ones in the usual order are copied directly; every other set of masks
// goes through a table for each channel.
void decodePacked(const Layout& layout, Bytes file, Picture& picture)
{
    const int width = layout.width;
    const Bytes pixels = file + layout.pixelOffset;
    if (layout.bitCount == 24) {
        decodeRows(layout, pixels, picture, [width](Bytes row, std::uint32_t* out) {
            for (int x = 0; x < width; ++x, row += 3)
                out[x] = 0xFF000000u | std::uint32_t(row[2]) << 16 | std::uint32_t(row[1]) << 8 | row[0];
        });
        return;
    }
    const bool standardOrder = layout.redMask == 0x00FF0000 && layout.greenMask == 0x0000FF00
        && layout.blueMask == 0x000000FF && (layout.alphaMask == 0 || layout.alphaMask == 0xFF000000u);
    if (layout.bitCount == 32 && standardOrder) {
        // Without an alpha mask the fourth byte means nothing and is covered with 0xFF; with one
        // the file's own alpha must come through, so nothing is added.
        const std::uint32_t opaque = layout.alphaMask == 0 ? 0xFF000000u : 0;
        decodeRows(layout, pixels, picture, [width, opaque](Bytes row, std::uint32_t* out) {
            for (int x = 0; x < width; ++x, row += 4)
                out[x] = read32(row) | opaque;
        });
        return;
    }
    // An absent colour counts as 0, but an absent alpha as fully opaque, or the picture would come
    // out transparent.
    const Channel red = makeChannel(layout.redMask, 16, 0);
    const Channel green = makeChannel(layout.greenMask, 8, 0);
    const Channel blue = makeChannel(layout.blueMask, 0, 0);
    const Channel alpha = makeChannel(layout.alphaMask, 24, 0xFF000000u);
    // Each table has its values in a byte of their own, so the four can be joined with OR.
    const auto colourOf = [&](std::uint32_t v) { return alpha(v) | red(v) | green(v) | blue(v); };
    if (layout.bitCount == 16) {
        decodeRows(layout, pixels, picture, [&](Bytes row, std::uint32_t* out) {
            for (int x = 0; x < width; ++x, row += 2)
                out[x] = colourOf(read16(row));
        });
    } else {
        decodeRows(layout, pixels, picture, [&](Bytes row, std::uint32_t* out) {
            for (int x = 0; x < width; ++x, row += 4)
                out[x] = colourOf(read32(row));
        });
    }
}

} // namespace

// Only PictureFault::none gives an empty text. The switch has no default, so a compiler that warns
// of unhandled enumerators can point to a fault added without its wording.
std::string englishText(const PictureRefusal& refusal)
{
    const std::string first = std::to_string(refusal.first);
    switch (refusal.fault) {
    case PictureFault::none:
        break;
    case PictureFault::notBitmap:
        return "not a bitmap file";
    case PictureFault::truncated:
        return "the file is truncated";
    case PictureFault::unknownHeaderSize:
        return "unknown header size " + first;
    case PictureFault::runLengthEncoded:
        return "run-length encoded bitmaps are not supported";
    case PictureFault::holdsJpeg:
        return "bitmaps holding a JPEG picture are not supported";
    case PictureFault::holdsPng:
        return "bitmaps holding a PNG picture are not supported";
    case PictureFault::alphaBitFields:
        return "bitmaps with alpha bit fields are not supported";
    case PictureFault::unknownCompression:
        return "unknown compression " + first;
    case PictureFault::unsupportedBitDepth:
        return "unsupported bit depth " + first;
    case PictureFault::bitFieldsDepth:
        return "bit fields need 16 or 32 bits per pixel";
    case PictureFault::badSize:
        return "bad picture size " + sizeText(refusal.first, refusal.second);
    case PictureFault::tooLarge:
        return "picture too large " + sizeText(refusal.first, refusal.second);
    case PictureFault::badColourMasks:
        return "bad colour masks";
    case PictureFault::pixelsBeyondEnd:
        return "the pixel data offset is beyond the end of the file";
    case PictureFault::pixelsInsideHeader:
        return "the pixel data starts inside the header";
    case PictureFault::paletteIntoPixels:
        return "the palette runs into the pixel data";
    case PictureFault::colourOutsidePalette:
        return "colour index " + first + " outside the palette of " + std::to_string(refusal.second) + " colours";
    case PictureFault::unknownKind:
        return "unsupported image format";
    case PictureFault::damagedData:
        return "the picture's data cannot be read";
    }
    return {};
}

// Unknown compression codes, depths and header sizes are not counted here, nor is damage.
bool BmpResult::unsupported() const
{
    switch (refusal.fault) {
    case PictureFault::runLengthEncoded:
    case PictureFault::holdsJpeg:
    case PictureFault::holdsPng:
    case PictureFault::alphaBitFields:
        return true;
    default:
        return false;
    }
}

Picture makePicture(int width, int height, std::uint32_t fill)
{
    Picture picture;
    // Must come before the conversions to std::size_t, which would turn a negative side into a
    // huge one.
    if (width <= 0 || height <= 0)
        return picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(std::size_t(width) * std::size_t(height), fill);
    return picture;
}

BmpResult decodeBmp(std::string_view bytes)
{
    Layout layout;
    if (BmpResult failure = readLayout(bytes, layout); failure.refused())
        return failure;

    BmpResult result;
    Picture& picture = result.picture;
    picture.width = layout.width;
    picture.height = layout.height;
    // The checked layout limits this to 64 × 1024 × 1024 pixels of 4 bytes, 256 MiB.
    picture.pixels.resize(std::size_t(layout.width) * std::size_t(layout.height));
    const auto* file = reinterpret_cast<Bytes>(bytes.data());
    if (layout.bitCount <= 8) {
        // The refusal goes out in a fresh result, so the pixels decoded up to then are not handed
        // on.
        if (const PictureRefusal refusal = decodeIndexed(layout, file, picture); refusal.fault != PictureFault::none)
            return refused(refusal);
    } else {
        decodePacked(layout, file, picture);
    }
    return result;
}

std::string encodeBmp(const Picture& picture)
{
    // The loops below index by width and height alone, so a pixel vector of another size is turned
    // away along with a null picture.
    if (picture.isNull() || picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
        return {};
    const std::size_t width = std::size_t(picture.width);
    const std::size_t height = std::size_t(picture.height);
    // Rounds up to a multiple of 4: five pixels are 15 bytes, and 18 with its low two bits cleared
    // is 16.
    const std::size_t stride = (width * 3 + 3) & ~std::size_t(3);
    const std::size_t imageSize = stride * height;
    const std::size_t pixelOffset = fileHeaderSize + infoHeaderSize;
    // The file's size is written as 32 bits and includes the headers, so both together must fit.
    if (imageSize > 0xFFFFFFFFu - pixelOffset)
        return {};

    // The zero fill serves for the header fields not written below and for the padding after each
    // row.
    std::string out(pixelOffset + imageSize, '\0');
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    p[0] = 'B';
    p[1] = 'M';
    write32(p + 2, std::uint32_t(out.size()));
    write32(p + 10, std::uint32_t(pixelOffset));
    unsigned char* header = p + fileHeaderSize;
    write32(header, infoHeaderSize);
    write32(header + 4, std::uint32_t(width));
    // A positive height marks the rows as bottom-up, which is the order the loop below writes them
    // in.
    write32(header + 8, std::uint32_t(height));
    write16(header + 12, 1);
    write16(header + 14, 24);
    write32(header + 16, rgb);
    write32(header + 20, std::uint32_t(imageSize));
    write32(header + 24, pixelsPerMetre);
    write32(header + 28, pixelsPerMetre);

    for (std::size_t y = 0; y < height; ++y) {
        // The top row of the picture goes last in the file; with a height of 3, y = 0 is written
        // at row 2.
        unsigned char* row = p + pixelOffset + (height - 1 - y) * stride;
        const std::uint32_t* in = picture.pixels.data() + y * width;
        for (std::size_t x = 0; x < width; ++x, row += 3) {
            row[0] = static_cast<unsigned char>(in[x]);
            row[1] = static_cast<unsigned char>(in[x] >> 8);
            row[2] = static_cast<unsigned char>(in[x] >> 16);
        }
    }
    return out;
}

} // namespace core
