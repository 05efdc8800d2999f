/*
 * Tests the way from a layer's text to its gids: base64 decoding by itself, then whole layers in
 * each encoding and compression, then the choice of format from its names. The packing helpers
 * build the input from known gids, so a successful decoding must give those gids back. Errors come
 * back as text, and an empty string means success. The refusals cover malformed text, wrong cell
 * counts and packed data that would grow past its layer.
 */
#include "base64.h"
#include "layerdata.h"
#include "packing.h"

#include <gtest/gtest.h>

using namespace interchange;

namespace {

// Values that need one to four bytes, so a wrong byte order or a signed reading shows: 300 is the
// bytes 2C 01 00 00, and 0x80000002 has the top bit set.
const std::vector<std::uint32_t> someGids = {1, 0, 300, 0x80000002u, 70000, 0xFFFFFFFFu};

} // namespace

TEST(Base64, DecodesAcrossBlanksWithOrWithoutPadding)
{
    struct Case {
        const char* text;
        // No value means that the text is refused; an empty string is a successful decoding of no
        // bytes.
        std::optional<std::string> bytes;
    };
    // A single digit left over holds 6 bits, too few for a byte, so "TWFuT" is refused. Padding
    // may be left out whole but not in part: "TQ" takes two signs, so "TQ=" fails, and so does a
    // digit after the padding.
    const Case cases[] = {
        {"", std::string()},
        {"TWFu", std::string("Man")},
        {"TWE=", std::string("Ma")},
        {"TWE", std::string("Ma")},
        {"TQ==", std::string("M")},
        {"\n   TW\r\n Fu\tTQ==\n  ", std::string("ManM")},
        {"AP8A", std::string("\0\xFF\0", 3)},
        {"TWFu!", std::nullopt},
        {"T", std::nullopt},
        {"TWFuT", std::nullopt},
        {"T===", std::nullopt},
        {"TQ===", std::nullopt},
        {"TQ=", std::nullopt},
        {"TQ==TWFu", std::nullopt},
        {"TW-u", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeBase64(c.text), c.bytes) << '"' << c.text << '"';
}

TEST(LayerData, DecodesEveryFormat)
{
    struct Case {
        const char* name;
        LayerEncoding encoding;
        LayerCompression compression;
        std::string text;
    };
    const std::string raw = gidBytes(someGids);
    // In the CSV text, 2147483650 is 0x80000002 in decimal, and the blanks and line breaks around
    // numbers must be skipped.
    const Case cases[] = {
        {"csv", LayerEncoding::csv, LayerCompression::none, "\n1,0,300,\n2147483650, 70000 ,4294967295\n"},
        {"base64", LayerEncoding::base64, LayerCompression::none, "\n   " + encodeBase64(raw) + "\n  "},
        {"zlib", LayerEncoding::base64, LayerCompression::zlib, encodeBase64(zlibPacked(raw))},
        {"gzip", LayerEncoding::base64, LayerCompression::gzip, encodeBase64(gzipPacked(raw))},
        {"zstd", LayerEncoding::base64, LayerCompression::zstd, encodeBase64(zstdPacked(raw))},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> gids;
        EXPECT_EQ(decodeLayerData(c.text, c.encoding, c.compression, someGids.size(), gids), "") << c.name;
        EXPECT_EQ(gids, someGids) << c.name;
    }
}

TEST(LayerData, RefusesDataThatDoesNotHoldItsCells)
{
    struct Case {
        LayerEncoding encoding;
        LayerCompression compression;
        std::string text;
        std::size_t count;
        const char* reason;
    };
    // Three gids make 12 bytes; the cases that ask for 4 tiles therefore miss 4 of the 16 bytes
    // needed.
    const std::string raw = gidBytes({1, 2, 3});
    const std::string zlib = zlibPacked(raw);
    // A CSV error quotes the text from where reading failed, hence ",3" for "1,,3". Cutting 6
    // bytes off the zlib data takes its 4-byte checksum and 2 bytes of the compressed stream
    // itself. The 1100 bytes of "x" are no zstd or gzip data, yet the error names their size, so
    // that check comes before unpacking. 1002001 is 1001 × 1001.
    const Case cases[] = {
        {LayerEncoding::csv, LayerCompression::none, "1,2", 3, "its CSV data holds 2 tiles instead of 3"},
        {LayerEncoding::csv, LayerCompression::none, "1,2,3,4", 3, "its CSV data holds more than 3 tiles"},
        {LayerEncoding::csv, LayerCompression::none, "1,,3", 3, "holds \",3\" where a tile number belongs"},
        {LayerEncoding::csv, LayerCompression::none, "1,-2,3", 3, "holds \"-2,3\" where a tile number belongs"},
        {LayerEncoding::csv, LayerCompression::none, "1 2,3", 3, "holds \"2,3\" where a comma belongs"},
        {LayerEncoding::csv, LayerCompression::none, "1,4294967296,3", 3, "a tile number beyond 32 bits"},
        {LayerEncoding::base64, LayerCompression::none, encodeBase64(raw), 4, "holds 12 bytes instead of the 16 of 4 tiles"},
        {LayerEncoding::base64, LayerCompression::none, "AQAA*", 1, "no base64 digit"},
        {LayerEncoding::base64, LayerCompression::zlib, encodeBase64(zlib.substr(0, zlib.size() - 6)), 3,
            "its zlib data ends before its compressed stream does"},
        {LayerEncoding::base64, LayerCompression::zlib, encodeBase64(zlib), 4, "holds 12 bytes instead of the 16 of 4 tiles"},
        {LayerEncoding::base64, LayerCompression::zlib, encodeBase64(gzipPacked(raw)), 3, "not valid zlib data"},
        {LayerEncoding::base64, LayerCompression::gzip, encodeBase64(zlib), 3, "not valid gzip data"},
        {LayerEncoding::base64, LayerCompression::zstd, encodeBase64(zlib), 3, "not valid zstd data"},
        {LayerEncoding::base64, LayerCompression::zlib, encodeBase64(zlib + "junk"), 3,
            "its zlib data goes on for 4 bytes after its compressed stream ends"},
        {LayerEncoding::base64, LayerCompression::gzip, encodeBase64(gzipPacked(raw) + '\0'), 3,
            "its gzip data goes on for 1 byte after its compressed stream ends"},
        {LayerEncoding::base64, LayerCompression::zstd, encodeBase64(zstdPacked(raw) + "junk"), 3, "not valid zstd data"},
        {LayerEncoding::csv, LayerCompression::none, "", maxLayerGids + 1, "1002002 tiles, more than the 1002001"},
        {LayerEncoding::base64, LayerCompression::zstd, encodeBase64(std::string(1100, 'x')), 1,
            "its zstd data, 1100 bytes, is more than 1 tile pack to"},
        {LayerEncoding::base64, LayerCompression::gzip, encodeBase64(std::string(1100, 'x')), 1,
            "its gzip data, 1100 bytes, is more than 1 tile pack to"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> gids;
        const std::string error = decodeLayerData(c.text, c.encoding, c.compression, c.count, gids);
        // Looks for the reason anywhere in the message, as some cases give just a part of it; an
        // empty error, meaning success, fails here too.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// 16 MB of zeros pack into some 16 KB, which 8192 tiles could pack to as well: each
// compression stops after the layer's 32 KB. Larger packed data is refused unread.
TEST(LayerData, RefusesDataThatDecompressesToMoreThanItsCells)
{
    const std::string bomb(16u << 20, '\0');
    const struct {
        LayerCompression compression;
        std::string packed;
        const char* reason;
    } cases[] = {
        {LayerCompression::zlib, zlibPacked(bomb), "its zlib data holds more than 8192 tiles"},
        {LayerCompression::gzip, gzipPacked(bomb), "its gzip data holds more than 8192 tiles"},
        {LayerCompression::zstd, zstdPacked(bomb), "its zstd data holds more than 8192 tiles"},
    };
    for (const auto& c : cases) {
        // A premise of the test: if the packed data were too large for 8192 tiles, the refusal
        // would come from its size, and the limit on unpacking would go untested.
        ASSERT_LT(c.packed.size(), 32u << 10);
        std::vector<std::uint32_t> gids;
        EXPECT_EQ(decodeLayerData(encodeBase64(c.packed), LayerEncoding::base64, c.compression, 8192, gids), c.reason);
        // The refused layer must leave no partly decoded gids behind.
        EXPECT_TRUE(gids.empty());
    }
}

TEST(LayerData, NamesTheFormatsItDoesNotKnow)
{
    LayerEncoding encoding{};
    LayerCompression compression{};
    // The format is returned through the two references, and the string is empty when the names
    // are known and fit together. In the last case both names are known, and the pair is refused.
    EXPECT_EQ(layerFormatOf("base64", "zstd", encoding, compression), "");
    EXPECT_EQ(compression, LayerCompression::zstd);
    EXPECT_EQ(layerFormatOf("xml", "", encoding, compression), "its data has the encoding \"xml\", neither csv nor base64");
    EXPECT_EQ(layerFormatOf("base64", "lzma", encoding, compression),
        "its data has the compression \"lzma\", none of zlib, gzip and zstd");
    EXPECT_EQ(layerFormatOf("csv", "zlib", encoding, compression), "its CSV data is said to be compressed, which only base64 data can be");
}
