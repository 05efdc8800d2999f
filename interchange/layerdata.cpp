#include "layerdata.h"

#include "base64.h"
#include "countof.h"
#include "quotedtext.h"

#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <climits>

namespace interchange {

namespace {

std::string tiles(std::size_t count)
{
    return core::countOf(count, "tile");
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c)
{
    // A character below '0' gives a negative difference, which turns into a huge unsigned number,
    // so one comparison checks both ends of the range.
    return unsigned(c - '0') < 10;
}

std::string decodeCsv(std::string_view text, std::size_t count, std::vector<std::uint32_t>& gids)
{
    gids.resize(count);
    std::size_t found = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    const auto skipBlanks = [&] {
        while (at < end && isBlank(*at))
            ++at;
    };
    const auto quoted = [&] { return core::quotedText(std::string_view(at, std::size_t(std::min<std::ptrdiff_t>(end - at, 12)))); };
    skipBlanks();
    while (at < end) {
        if (found == count)
            return "its CSV data holds more than " + tiles(count);
        if (!isDigit(*at))
            return "its CSV data holds " + quoted() + " where a tile number belongs";
        std::uint64_t gid = 0;
        for (; at < end && isDigit(*at); ++at)
            if ((gid = gid * 10 + std::uint64_t(*at - '0')) > UINT32_MAX)
                return "its CSV data holds a tile number beyond 32 bits";
        gids[found++] = std::uint32_t(gid);
        // Tiled writes the commas right after the numbers: the blanks are looked for after.
        if (at < end && *at == ',') {
            ++at;
            skipBlanks();
            continue;
        }
        skipBlanks();
        if (at < end) {
            if (*at != ',')
                return "its CSV data holds " + quoted() + " where a comma belongs";
            ++at;
            skipBlanks();
        }
    }
    if (found != count)
        return "its CSV data holds " + tiles(found) + " instead of " + std::to_string(count);
    return {};
}

// Inflates zlib or gzip data into `out`, all of it at once; `produced` tells how much
// it wrote, which fills `out` when the data would grow larger.
std::string inflateInto(const std::string& packed, bool gzip, std::string& out, std::size_t& produced)
{
    const char* const kind = gzip ? "gzip" : "zlib";
    z_stream stream{};
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK)
        return "its data cannot be decompressed: out of memory";
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = inflate(&stream, Z_FINISH);
    produced = stream.total_out;
    const std::size_t after = stream.avail_in;
    const std::string reason = stream.msg ? std::string(" (") + stream.msg + ")" : std::string();
    inflateEnd(&stream);
    // Bytes past the stream's end would be cells that no reader agrees on.
    if (status == Z_STREAM_END && after > 0)
        return std::string("its ") + kind + " data goes on for " + core::countOf(after, "byte") + " after its compressed stream ends";
    if (status == Z_STREAM_END || (status == Z_BUF_ERROR && produced == out.size()))
        return {};
    if (status == Z_BUF_ERROR)
        return std::string("its ") + kind + " data ends before its compressed stream does";
    return std::string("its data is not valid ") + kind + " data" + reason;
}

const char* nameOf(LayerCompression compression)
{
    return compression == LayerCompression::zstd ? "zstd" : compression == LayerCompression::gzip ? "gzip" : "zlib";
}

// The most bytes that `expected` bytes pack to: the library's bound for data that does
// not compress, with room for a gzip header's optional fields.
std::size_t packedBound(LayerCompression compression, std::size_t expected)
{
    const std::size_t bound = compression == LayerCompression::zstd ? ZSTD_compressBound(expected) : compressBound(uLong(expected));
    return bound + 1024;
}

std::string decompress(const std::string& packed, LayerCompression compression, std::size_t expected, std::string& raw)
{
    const std::string kind = nameOf(compression);
    // Oversized input is turned away before the output buffer is allocated.
    if (packed.size() > packedBound(compression, expected))
        return "its " + kind + " data, " + std::to_string(packed.size()) + " bytes, is more than " + tiles(expected / 4) + " pack to";
    // One byte more than expected tells data that would decompress to more.
    raw.assign(expected + 1, '\0');
    std::size_t produced = 0;
    if (compression == LayerCompression::zstd) {
        const std::size_t result = ZSTD_decompress(raw.data(), raw.size(), packed.data(), packed.size());
        // An output buffer that is too small does not mean broken data. It means more tiles than
        // expected, so `produced` is set to the full buffer and the test below reports it, as it
        // does for zlib and gzip.
        if (ZSTD_isError(result) && ZSTD_getErrorCode(result) != ZSTD_error_dstSize_tooSmall)
            return std::string("its data is not valid zstd data (") + ZSTD_getErrorName(result) + ")";
        produced = ZSTD_isError(result) ? raw.size() : result;
    } else if (const std::string error = inflateInto(packed, compression == LayerCompression::gzip, raw, produced);
               !error.empty()) {
        return error;
    }
    // For 6 tiles `expected` is 24 and the buffer has 25 bytes, so 25 produced bytes mean too many
    // tiles. Fewer than 24 pass here and are refused by the length check in decodeLayerData.
    if (produced > expected)
        return "its " + kind + " data holds more than " + tiles(expected / 4);
    raw.resize(produced);
    return {};
}

} // namespace

std::string layerFormatOf(std::string_view encoding, std::string_view compression, LayerEncoding& layerEncoding,
    LayerCompression& layerCompression)
{
    if (encoding == "csv")
        layerEncoding = LayerEncoding::csv;
    else if (encoding == "base64")
        layerEncoding = LayerEncoding::base64;
    else
        return "its data has the encoding " + core::quotedText(encoding) + ", neither csv nor base64";
    if (compression.empty())
        layerCompression = LayerCompression::none;
    else if (compression == "zlib")
        layerCompression = LayerCompression::zlib;
    else if (compression == "gzip")
        layerCompression = LayerCompression::gzip;
    else if (compression == "zstd")
        layerCompression = LayerCompression::zstd;
    else
        return "its data has the compression " + core::quotedText(compression) + ", none of zlib, gzip and zstd";
    if (layerEncoding == LayerEncoding::csv && layerCompression != LayerCompression::none)
        return "its CSV data is said to be compressed, which only base64 data can be";
    return {};
}

std::string layerSizeRefusal(std::int64_t width, std::int64_t height)
{
    const std::string size = "it is " + std::to_string(width) + " × " + std::to_string(height) + " cells";
    if (width < 1 || height < 1)
        return size;
    if (std::uint64_t(width) * std::uint64_t(height) > maxLayerGids)
        return size + ", more than the " + std::to_string(maxLayerGids) + " of the largest terrain";
    return {};
}

std::string mapGidsRefusal(std::size_t gids)
{
    if (gids <= maxMapGids)
        return {};
    return "its tile layers hold more than " + std::to_string(maxMapGids) + " cells together, 16 times the largest terrain";
}

std::string groupDepthRefusal()
{
    return "its groups of layers nest more than " + std::to_string(maxGroupDepth) + " deep";
}

std::string decodeLayerData(std::string_view text, LayerEncoding encoding, LayerCompression compression,
    std::size_t count, std::vector<std::uint32_t>& gids)
{
    if (count > maxLayerGids)
        return "it has " + tiles(count) + ", more than the " + std::to_string(maxLayerGids) + " of the largest terrain";
    if (encoding == LayerEncoding::csv)
        return decodeCsv(text, count, gids);

    std::optional<std::string> packed = decodeBase64(text);
    if (!packed)
        return "its base64 data holds a character that is no base64 digit, or ends inside a byte";
    // `count` is at most 1,002,001 here, so this is at most 4,008,004 bytes.
    const std::size_t expected = count * 4;
    std::string unpacked;
    if (compression != LayerCompression::none) {
        if (const std::string error = decompress(*packed, compression, expected, unpacked); !error.empty())
            return error;
        // From here on compressed and plain data take the same path.
        packed = std::move(unpacked);
    }
    // Catches data that is too short, compressed or not, and plain data that is too long. The loop
    // below reads count × 4 bytes without further checks.
    if (packed->size() != expected)
        return "its data holds " + std::to_string(packed->size()) + " bytes instead of the " + std::to_string(expected)
            + " of " + tiles(count);
    gids.resize(count);
    const auto* bytes = reinterpret_cast<const unsigned char*>(packed->data());
    // Putting the number together from single bytes works for either byte order of the machine and
    // needs no alignment: the bytes 1, 2, 0, 0 give 1 + 2 × 256 = 513.
    for (std::size_t i = 0; i < count; ++i, bytes += 4)
        gids[i] = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return {};
}

} // namespace interchange
