/*
 * Checks the bitmap encoder byte by byte and the decoder against files assembled by hand. A test
 * describes a file with Bmp, build turns that into bytes, and decodeBmp must give the expected
 * picture or the expected refusal. Since build writes contradictory fields as they are given, the
 * same path serves valid and malformed files. Decoding has three outcomes that the tests keep
 * apart: a picture, a refusal with a reason, and a compressed file reported as unsupported.
 */
#include "bmp.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using core::decodeBmp;
using core::encodeBmp;
using core::Picture;

// Low byte first, as bitmap files store their numbers: 0x1234 becomes 34 12.
std::string le16(std::uint32_t v)
{
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}

std::string le32(std::uint32_t v)
{
    // le16 keeps only the low 16 bits, so the low half needs no mask.
    return le16(v) + le16(v >> 16);
}

std::uint32_t readLe(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t v = 0;
    // Goes from the last byte to the first, so the most significant one is shifted in first. The
    // cast keeps a byte above 0x7F from turning negative.
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | std::uint8_t(bytes[at + i]);
    return v;
}

// The fields of a hand-built bitmap file; the rest is filled in as a careful writer would.
struct Bmp {
    // Also decides the layout: 12 gives the short header with 16-bit sizes, 40 puts the masks
    // behind the header, and more than 40 puts them inside it.
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    // Positive heights store the bottom row first, negative ones the top row first.
    std::int32_t height = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::vector<std::uint32_t> masks{}; // after a 40-byte header, inside a larger one
    std::string palette{};
    // Written as given, so a case has to include the padding that fills a row up to 4 bytes.
    std::string pixels{};
    std::optional<std::uint32_t> pixelOffset{}; // right after the palette unless set
};

std::string build(const Bmp& b)
{
    std::string header = le32(b.headerSize);
    std::string masks;
    for (const std::uint32_t mask : b.masks)
        masks += le32(mask);
    // The short header has no compression, mask or colour count fields, so those settings are not
    // written into it.
    if (b.headerSize == 12) {
        header += le16(std::uint32_t(b.width)) + le16(std::uint32_t(b.height)) + le16(1) + le16(b.bitCount);
    } else {
        header += le32(std::uint32_t(b.width)) + le32(std::uint32_t(b.height)) + le16(1) + le16(b.bitCount)
            + le32(b.compression) + le32(std::uint32_t(b.pixels.size())) + le32(2835) + le32(2835)
            + le32(b.coloursUsed) + le32(0);
        if (b.headerSize > 40) {
            header += masks;
            // The masks are now part of the header; left in place they would be written a second
            // time and push the palette back.
            masks.clear();
        }
        // Fills the remaining fields of a larger header with zeros. For 124 bytes with four masks,
        // 56 bytes are set and 68 are zeros.
        header.resize(b.headerSize, '\0');
    }
    const std::string tables = header + masks + b.palette;
    // The file header takes 14 bytes, so a plain 24-bit file has its pixels at 14 + 40 = 54.
    const std::uint32_t offset = b.pixelOffset.value_or(std::uint32_t(14 + tables.size()));
    std::string file = "BM" + le32(0) + le32(0) + le32(offset) + tables;
    // Only ever lengthens: an offset of 70 adds a gap of 16 bytes after 54, while an offset of 20
    // leaves the tables whole and merely gives a false position.
    file.resize(std::max<std::size_t>(file.size(), offset), '\0');
    file += b.pixels;
    // The size is known only now, so it replaces the zeros written at byte 2.
    return file.replace(2, 4, le32(std::uint32_t(file.size())));
}

Picture picture(int width, int height, std::vector<std::uint32_t> pixels)
{
    return Picture{width, height, std::move(pixels)};
}

void expectSamePicture(const Picture& actual, const Picture& expected, const std::string& name)
{
    EXPECT_EQ(actual.width, expected.width) << name;
    EXPECT_EQ(actual.height, expected.height) << name;
    EXPECT_EQ(actual.pixels, expected.pixels) << name;
}

constexpr std::uint32_t red = 0xFFFF0000u;
constexpr std::uint32_t green = 0xFF00FF00u;
constexpr std::uint32_t blue = 0xFF0000FFu;
constexpr std::uint32_t white = 0xFFFFFFFFu;
constexpr std::uint32_t black = 0xFF000000u;

// Blue, green, red, then white for the entries a case does not name.
const std::string bgrwPalette = std::string("\xFF\0\0\0" "\0\xFF\0\0" "\0\0\xFF\0" "\xFF\xFF\xFF\0", 16);

} // namespace

TEST(Bmp, RoundTripKeepsColoursAndDropsAlpha)
{
    // Widths 1 to 4 leave 1, 2, 3 and 0 bytes of padding at the end of each 24-bit row.
    for (int width = 1; width <= 4; ++width) {
        Picture original = core::makePicture(width, 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < width; ++x)
                original.setPixel(x, y, 0xFF000000u | std::uint32_t(x * 0x402010 + y * 0x030507));
        }
        // A half-transparent pixel, which must come back with the same colour but opaque, since
        // the 24-bit file has no room for alpha.
        original.setPixel(0, 0, 0x80123456u);
        const std::string file = encodeBmp(original);
        const core::BmpResult decoded = decodeBmp(file);
        ASSERT_FALSE(decoded.refused()) << width;
        original.setPixel(0, 0, 0xFF123456u);
        expectSamePicture(decoded.picture, original, "width " + std::to_string(width));
    }
}

TEST(Bmp, EncodesA32By32PictureWithAnInfoHeader)
{
    const std::string file = encodeBmp(core::makePicture(32, 32, 0xFF102030u));
    // 32 pixels of 3 bytes are 96 a row, which needs no padding: 32 rows make 3072 bytes, and 54
    // of headers give 3126.
    ASSERT_EQ(file.size(), 3126u);
    EXPECT_EQ(file.substr(0, 2), "BM");
    struct Field {
        const char* name;
        std::size_t at;
        int size;
        std::uint32_t value;
    };
    const Field fields[] = {
        {"bfSize", 2, 4, 3126}, {"bfOffBits", 10, 4, 54}, {"biSize", 14, 4, 40},
        {"biWidth", 18, 4, 32}, {"biHeight", 22, 4, 32}, {"biPlanes", 26, 2, 1},
        {"biBitCount", 28, 2, 24}, {"biCompression", 30, 4, 0}, {"biSizeImage", 34, 4, 3072},
        {"biXPelsPerMeter", 38, 4, 2835}, {"biYPelsPerMeter", 42, 4, 2835},
        {"biClrUsed", 46, 4, 0}, {"biClrImportant", 50, 4, 0},
    };
    for (const Field& f : fields)
        EXPECT_EQ(readLe(file, f.at, f.size), f.value) << f.name;
    // Encoding the same picture again must give the same bytes, with nothing uninitialised in
    // them.
    EXPECT_EQ(file, encodeBmp(core::makePicture(32, 32, 0xFF102030u)));
}

TEST(Bmp, EncodesBottomRowFirstInBlueGreenRedOrderWithZeroPadding)
{
    const std::string file = encodeBmp(picture(1, 2, {0x7F112233u, 0xFF445566u}));
    // Skips the 54 header bytes. The second row, 0xFF445566, comes first as 66 55 44 and one zero;
    // the alpha 0x7F of the other pixel is gone. The length 8 is given because the text holds zero
    // bytes.
    EXPECT_EQ(file.substr(54), std::string("\x66\x55\x44\0" "\x33\x22\x11\0", 8));
}

TEST(Bmp, EncodesNothingForANullPicture)
{
    // A picture without pixels gives an empty string and not a file with only a header.
    EXPECT_EQ(encodeBmp(Picture{}), "");
    EXPECT_TRUE(core::makePicture(0, 5).isNull());
}

TEST(Bmp, DecodesEveryKindOfUncompressedFile)
{
    struct Case {
        const char* name;
        Bmp file;
        Picture expected;
    };
    // The first stored row is red and green, the second blue and white, 6 bytes each and 2 of
    // padding. The top-down case reads them in that order, the bottom-up case with the offset 70
    // the other way round.
    const std::string twoRowsOf24 = std::string("\0\0\xFF" "\0\xFF\0" "\0\0" "\xFF\0\0" "\xFF\xFF\xFF" "\0\0", 16);
    // Indexed pixels start at the high bits: A5 40 reads 10100101 01, where 1 is white. Channels
    // narrower than 8 bits are stretched to the full range: 16 of 31 becomes 0x84, 32 of 63
    // becomes 0x82 and a 4-bit alpha of 8 becomes 0x88. With masks in an unusual order, 0x00FF0011
    // has red 11, green 00 and blue FF. The same four masks give alpha in a larger header but not
    // behind a 40-byte one.
    const Case cases[] = {
        {"1-bit, row padded to 4 bytes",
         {.width = 10, .bitCount = 1, .palette = std::string("\0\0\0\0" "\xFF\xFF\xFF\0", 8),
          .pixels = std::string("\xA5\x40\0\0", 4)},
         picture(10, 1, {white, black, white, black, black, white, black, white, black, white})},
        {"4-bit with three colours used",
         {.width = 3, .bitCount = 4, .coloursUsed = 3, .palette = bgrwPalette.substr(0, 12),
          .pixels = std::string("\x12\0\0\0", 4)},
         picture(3, 1, {green, red, blue})},
        {"8-bit, bottom row first",
         {.width = 2, .height = 2, .bitCount = 8, .coloursUsed = 4, .palette = bgrwPalette,
          .pixels = std::string("\0\1\0\0" "\2\3\0\0", 8)},
         picture(2, 2, {red, white, blue, green})},
        {"24-bit top-down",
         {.width = 2, .height = -2, .pixels = twoRowsOf24},
         picture(2, 2, {red, green, blue, white})},
        {"24-bit with a gap before the pixels",
         {.width = 2, .height = 2, .pixels = twoRowsOf24, .pixelOffset = 70},
         picture(2, 2, {blue, white, red, green})},
        {"16-bit 5-5-5 scales 5 bits to 8",
         {.width = 4, .bitCount = 16, .pixels = le16(0x7C00) + le16(0x03E0) + le16(0x001F) + le16(0x4210)},
         picture(4, 1, {red, green, blue, 0xFF848484u})},
        {"16-bit 5-6-5 bit fields",
         {.width = 2, .bitCount = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F},
          .pixels = le16(0xF800) + le16(0x0400)},
         picture(2, 1, {red, 0xFF008200u})},
        {"32-bit plain ignores the fourth byte",
         {.bitCount = 32, .pixels = le32(0x00123456)},
         picture(1, 1, {0xFF123456u})},
        {"32-bit bit fields in an unusual order",
         {.width = 2, .bitCount = 32, .compression = 3, .masks = {0x000000FF, 0xFF000000, 0x00FF0000},
          .pixels = le32(0x00FF0011) + le32(0x22000033)},
         picture(2, 1, {0xFF1100FFu, 0xFF332200u})},
        {"32-bit bit fields after an info header carry no alpha",
         {.bitCount = 32, .compression = 3, .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
          .pixels = le32(0x40123456)},
         picture(1, 1, {0xFF123456u})},
        {"32-bit with an alpha mask in a V5 header",
         {.headerSize = 124, .width = 2, .bitCount = 32, .compression = 3,
          .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
          .pixels = le32(0x40123456) + le32(0x00FFFFFF)},
         picture(2, 1, {0x40123456u, 0x00FFFFFFu})},
        {"32-bit with a 4-bit alpha mask in a V3 header",
         {.headerSize = 56, .bitCount = 32, .compression = 3, .masks = {0x0FF00000, 0x000FF000, 0x00000FF0, 0xF0000000},
          .pixels = le32(0x81234560)},
         picture(1, 1, {0x88123456u})},
        {"core header with a three-byte palette",
         {.headerSize = 12, .width = 3, .bitCount = 1, .palette = std::string("\xFF\0\0" "\0\0\xFF", 6),
          .pixels = std::string("\x40\0\0\0", 4)},
         picture(3, 1, {blue, red, blue})},
    };
    for (const Case& c : cases) {
        const core::BmpResult result = decodeBmp(build(c.file));
        // Does not stop the loop, so one run shows all the cases that fail.
        EXPECT_FALSE(result.refused()) << c.name;
        expectSamePicture(result.picture, c.expected, c.name);
    }
}

TEST(Bmp, RefusesMalformedFilesWithAReason)
{
    // A row is 6 bytes and 2 of padding, so two rows take 16 and the whole file 70.
    const Bmp twoByTwo{.width = 2, .height = 2, .pixels = std::string(16, '\0')};
    const std::string full = build(twoByTwo);
    // Takes the description by value, so a change made for one case does not reach the next.
    auto with = [](Bmp b, auto change) {
        change(b);
        return build(b);
    };
    struct Case {
        const char* name;
        std::string file;
        std::string error;
    };
    // Most cases alter one thing in a good file, and the text shows which check answers. A file of
    // 8000 by 8000 passes the size limits and fails as truncated, while 9000 by 9000 is refused
    // for its pixel count. Dropping the last byte loses only padding and still counts as
    // truncated. INT_MIN has no positive 32-bit counterpart, yet must be named as 2147483648. The
    // masks 0xFF0000 and 0x1FF00 share bit 16, and 0x0220 has a gap between bits 5 and 9. Four
    // palette entries end at byte 70, past the offset 60.
    const Case cases[] = {
        {"empty", "", "not a bitmap file"},
        {"other magic", "PK\3\4" + full.substr(4), "not a bitmap file"},
        {"magic only", "BM", "the file is truncated"},
        {"header cut short", full.substr(0, 30), "the file is truncated"},
        {"last pixel row cut short", full.substr(0, full.size() - 1), "the file is truncated"},
        {"huge declared size in a tiny file", with(twoByTwo, [](Bmp& b) { b.width = 8000; b.height = 8000; }),
         "the file is truncated"},
        {"width 0", with(twoByTwo, [](Bmp& b) { b.width = 0; }), "bad picture size (0 × 2)"},
        {"negative width", with(twoByTwo, [](Bmp& b) { b.width = -2; }), "bad picture size (-2 × 2)"},
        {"height 0", with(twoByTwo, [](Bmp& b) { b.height = 0; }), "bad picture size (2 × 0)"},
        {"side too long", with(twoByTwo, [](Bmp& b) { b.width = 16385; }), "picture too large (16385 × 2)"},
        {"too many pixels", with(twoByTwo, [](Bmp& b) { b.width = 9000; b.height = -9000; }),
         "picture too large (9000 × 9000)"},
        {"most negative height", with(twoByTwo, [](Bmp& b) { b.height = INT_MIN; }),
         "picture too large (2 × 2147483648)"},
        {"unknown header size", with(twoByTwo, [](Bmp& b) { b.headerSize = 64; }), "unknown header size 64"},
        {"bit depth 7", with(twoByTwo, [](Bmp& b) { b.bitCount = 7; }), "unsupported bit depth 7"},
        {"16 bits in a core header", with(twoByTwo, [](Bmp& b) { b.headerSize = 12; b.bitCount = 16; }),
         "unsupported bit depth 16"},
        {"unknown compression", with(twoByTwo, [](Bmp& b) { b.compression = 99; }), "unknown compression 99"},
        {"bit fields on 24 bits", with(twoByTwo, [](Bmp& b) { b.compression = 3; b.masks = {0xFF, 0xFF00, 0xFF0000}; }),
         "bit fields need 16 or 32 bits per pixel"},
        {"overlapping masks",
         with(twoByTwo, [](Bmp& b) { b.bitCount = 32; b.compression = 3; b.masks = {0xFF0000, 0x1FF00, 0xFF}; }),
         "bad colour masks"},
        {"scattered mask",
         with(twoByTwo, [](Bmp& b) { b.bitCount = 16; b.compression = 3; b.masks = {0x7C00, 0x0220, 0x001F}; }),
         "bad colour masks"},
        {"mask wider than a 16-bit pixel",
         with(twoByTwo, [](Bmp& b) { b.bitCount = 16; b.compression = 3; b.masks = {0x1F0000, 0x03E0, 0x001F}; }),
         "bad colour masks"},
        {"offset beyond the file", std::string(full).replace(10, 4, le32(5000)),
         "the pixel data offset is beyond the end of the file"},
        {"offset inside the header", with(twoByTwo, [](Bmp& b) { b.pixelOffset = 20; }),
         "the pixel data starts inside the header"},
        {"palette running into the pixels",
         build({.bitCount = 8, .coloursUsed = 4, .palette = bgrwPalette, .pixels = std::string(4, '\0'), .pixelOffset = 60}),
         "the palette runs into the pixel data"},
        {"index beyond the palette",
         build({.width = 3, .bitCount = 8, .coloursUsed = 2, .palette = bgrwPalette.substr(0, 8),
                .pixels = std::string("\1\5\0\0", 4)}),
         "colour index 5 outside the palette of 2 colours"},
    };
    for (const Case& c : cases) {
        const core::BmpResult result = decodeBmp(c.file);
        EXPECT_EQ(core::englishText(result.refusal), c.error) << c.name;
        // A caller may hand unsupported files to another decoder, so a malformed one must not be
        // marked that way.
        EXPECT_FALSE(result.unsupported()) << c.name;
        // No half-decoded picture may come out, even when the fault lies in the pixels, as with
        // colour index 5.
        EXPECT_TRUE(result.picture.isNull()) << c.name;
    }
}

TEST(Bmp, LeavesCompressedFilesToAnotherDecoder)
{
    struct Case {
        std::uint32_t compression;
        std::uint16_t bitCount;
    };
    // These files have neither palette nor pixels, and two have a bit depth of 0. They must still
    // be told as unsupported, so the compression has to be looked at before the depth and the
    // data.
    const Case cases[] = {{1, 8}, {2, 4}, {4, 0}, {5, 0}};
    for (const Case& c : cases) {
        const core::BmpResult result = decodeBmp(build({.bitCount = c.bitCount, .compression = c.compression}));
        EXPECT_TRUE(result.unsupported()) << c.compression;
        EXPECT_TRUE(result.picture.isNull()) << c.compression;
    }
}
