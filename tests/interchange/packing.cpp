/*
 * Builds the packed layer data that the decoding tests read back. gidBytes lays out the numbers,
 * one of the three packers may compress them, and encodeBase64 turns the result into text. A
 * library failure throws, so a test never goes on with broken input.
 */
#include "packing.h"

#include <zlib.h>
#include <zstd.h>

#include <stdexcept>

namespace {

// windowBits chooses the wrapper around the deflate data as well as the window size.
std::string deflated(const std::string& bytes, int windowBits)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // The bound depends on the stream's settings, so it is asked for after deflateInit2. With that
    // room a single Z_FINISH call can complete the stream.
    std::string packed(deflateBound(&stream, uLong(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    const int status = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    // Comes before the status check so that the stream is freed even when this throws.
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return packed;
}

} // namespace

// Lowest byte first: 300, or 0x12C, becomes 2C 01 00 00.
std::string gidBytes(const std::vector<std::uint32_t>& gids)
{
    std::string bytes;
    for (const std::uint32_t gid : gids)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(char(gid >> shift & 0xFF));
    return bytes;
}

std::string zlibPacked(const std::string& bytes)
{
    return deflated(bytes, MAX_WBITS);
}

std::string gzipPacked(const std::string& bytes)
{
    // Adding 16 asks zlib for a gzip wrapper.
    return deflated(bytes, 16 + MAX_WBITS);
}

std::string zstdPacked(const std::string& bytes)
{
    std::string packed(ZSTD_compressBound(bytes.size()), '\0');
    const std::size_t size = ZSTD_compress(packed.data(), packed.size(), bytes.data(), bytes.size(), 3);
    if (ZSTD_isError(size))
        throw std::runtime_error("ZSTD_compress");
    packed.resize(size);
    return packed;
}

// \"M\" is 0x4D, giving the group 0x4D0000, digits 19 and 16, and so \"TQ==\".
std::string encodeBase64(const std::string& bytes)
{
    const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            group |= std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size())
            group |= static_cast<unsigned char>(bytes[i + 2]);
        text += digits[group >> 18 & 63];
        text += digits[group >> 12 & 63];
        text += i + 1 < bytes.size() ? digits[group >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? digits[group & 63] : '=';
    }
    return text;
}
