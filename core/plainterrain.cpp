#include "plainterrain.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

// SSE2 classes the bytes where the build has it; elsewhere, or when the build asks for
// it (to test it here), 64-bit words do.
#if defined(__SSE2__) && !defined(TOLVEK_PORTABLE_TERRAIN_READER)
#define TOLVEK_SSE2_TERRAIN_READER 1
#include <emmintrin.h>
#endif

namespace core {
namespace {

// The bytes of a line are classed 64 at a time, which may reach this far past its end.
constexpr std::size_t slack = 64;

// The value of the `count` digits, one to four, that begin `word` (as loaded), in two
// steps of combining: the first digit is the most significant.
std::int32_t digitsValue(std::uint32_t word, int count)
{
    std::uint32_t digits = (word ^ 0x30303030u) << (32 - 8 * count);
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FFu;
    digits = (digits * 100 + (digits >> 16)) & 0xFFFFu;
    return std::int32_t(digits);
}

// 64 bytes as bit masks, bit i for byte i.
struct Block {
    std::uint64_t digits = 0;
    std::uint64_t minuses = 0;
    std::uint64_t spaces = 0;
};

#ifdef TOLVEK_SSE2_TERRAIN_READER
Block classify(const char* p)
{
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i minus = _mm_set1_epi8('-');
    Block block;
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const __m128i offset = _mm_sub_epi8(bytes, zero);
        const auto maskOf = [&](__m128i marks) { return std::uint64_t(std::uint16_t(_mm_movemask_epi8(marks))) << (16 * i); };
        block.digits |= maskOf(_mm_cmpeq_epi8(_mm_min_epu8(offset, nine), offset));
        block.minuses |= maskOf(_mm_cmpeq_epi8(bytes, minus));
        block.spaces |= maskOf(_mm_cmpeq_epi8(bytes, space));
    }
    return block;
}
#else
// The bytes of `p` as a word whose byte i is p[i], whatever the machine's byte order.
std::uint64_t wordAt(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// Bit i set for each byte i of `flags` whose high bit is set.
std::uint64_t maskOf(std::uint64_t flags)
{
    return (((flags >> 7) & 0x0101010101010101u) * 0x0102040810204080u) >> 56;
}

// The high bit of each byte of `word` that is zero, exactly.
std::uint64_t zeroBytes(std::uint64_t word)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
    return ~(((word & low7) + low7) | word | low7);
}

Block classify(const char* p)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t high = 0x8080808080808080u;
    Block block;
    for (int i = 0; i < 8; ++i) {
        const std::uint64_t word = wordAt(p + 8 * i);
        // Adding to the low seven bits of each byte carries into its high bit from '0'
        // on, and from past '9' on, and never into the next byte.
        const std::uint64_t low = word & ~high;
        const std::uint64_t fromZero = low + (0x80 - '0') * ones;
        const std::uint64_t pastNine = low + (0x80 - '9' - 1) * ones;
        const std::uint64_t digits = fromZero & ~pastNine & ~word & high;
        block.digits |= maskOf(digits) << (8 * i);
        block.minuses |= maskOf(zeroBytes(word ^ ('-' * ones))) << (8 * i);
        block.spaces |= maskOf(zeroBytes(word ^ (' ' * ones))) << (8 * i);
    }
    return block;
}
#endif

// The fields that begin in the first bytes of a block of 64 end within it: a field in
// the editors' form takes five bytes at most.
constexpr int stride = 56;

// Reads a row of `width` numbers from the line [at, end), `end` at its CR, into `row`;
// false for a line in any other form. The bytes up to `slack` past `end` can be read.
// The line is classed in blocks of 64 bytes, `stride` apart; the fields that begin in
// the first `stride` bytes of a block are checked from its masks at once, then read
// without a branch on their length.
bool readPlainRow(const char* at, const char* end, std::size_t width, std::int16_t* row)
{
    std::size_t x = 0;
    std::uint64_t fieldBefore = 0; // whether the byte before the block is a field's
    for (; at < end; at += stride) {
        const Block block = classify(at);
        const std::uint64_t taken = end - at >= stride ? (std::uint64_t(1) << stride) - 1 : (std::uint64_t(1) << (end - at)) - 1;
        const std::uint64_t digits = block.digits;
        const std::uint64_t fields = digits | block.minuses;
        const std::uint64_t starts = fields & ~((fields << 1) | fieldBefore) & taken;
        // Only digits, spaces and minus signs that begin a field before a digit; no
        // field has five digits, nor the one after a minus sign at the last byte taken.
        const std::uint64_t odd = (~(fields | block.spaces) | (block.minuses & ~(starts & (digits >> 1)))) & taken;
        const std::uint64_t fiveDigits = digits & (digits >> 1) & (digits >> 2) & (digits >> 3) & (digits >> 4) & (taken | (taken << 1));
        // A block holds at most half as many fields as bytes taken: only the last ones
        // of a row are counted.
        if ((odd | fiveDigits) != 0 || (x + stride / 2 > width && x + std::size_t(std::popcount(starts)) > width))
            return false;
        // Each field: one to four digits, which the checks above have proven, after a
        // minus sign in the blocks that have one.
        const auto valueAt = [&](int first) {
            std::uint32_t word;
            std::memcpy(&word, at + first, sizeof word);
            if constexpr (std::endian::native == std::endian::big)
                word = __builtin_bswap32(word);
            return digitsValue(word, std::countr_zero(~(digits >> first) | 0x10));
        };
        if ((block.minuses & taken) == 0) {
            for (std::uint64_t rest = starts; rest != 0; rest &= rest - 1)
                row[x++] = std::int16_t(valueAt(std::countr_zero(rest)));
        } else {
            for (std::uint64_t rest = starts; rest != 0; rest &= rest - 1) {
                const int start = std::countr_zero(rest);
                const int negative = int(block.minuses >> start) & 1;
                const std::int32_t value = valueAt(start + negative);
                row[x++] = std::int16_t(negative ? -value : value);
            }
        }
        fieldBefore = (fields >> (stride - 1)) & 1;
    }
    return x == width;
}

// Reads the header line [at, end), `end` at its CR: two numbers of up to four digits
// between spaces, within the grid.
bool readPlainHeader(const char* at, const char* end, TerrainMap& terrain)
{
    std::int32_t size[2] = {0, 0};
    int found = 0;
    while (true) {
        while (at != end && *at == ' ')
            ++at;
        if (at == end)
            break;
        if (found == 2)
            return false;
        const char* const digits = at;
        std::int32_t value = 0;
        while (at != end && at - digits < 4 && unsigned(*at - '0') <= 9)
            value = value * 10 + (*at++ - '0');
        if (at == digits || (at != end && *at != ' '))
            return false;
        size[found++] = value;
    }
    if (found != 2 || size[0] > TerrainGrid::side || size[1] > TerrainGrid::side)
        return false;
    terrain.width = size[0];
    terrain.height = size[1];
    return true;
}

// The reading of both sources: read(offset, into, length) reads `length` bytes of the
// `size` the text holds, or returns false.
template<typename Read>
PlainRead readPlain(std::size_t size, Read read, TerrainMap& terrain)
{
    // A piece is read after the part of a line the last one ended in; a line the editors
    // write is far shorter than a piece.
    const auto buffer = std::make_unique<char[]>(2 * filePieceBytes + slack);
    std::size_t held = 0;
    std::int64_t lines = 0;
    for (std::size_t offset = 0; offset < size;) {
        const std::size_t length = std::min(filePieceBytes, size - offset);
        if (!read(offset, buffer.get() + held, length))
            return PlainRead::failed;
        offset += length;
        const char* at = buffer.get();
        const char* const end = at + held + length;
        while (const auto* lf = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)))) {
            if (lf == at || lf[-1] != '\r')
                return PlainRead::notPlain;
            const bool plain = lines == 0 ? readPlainHeader(at, lf - 1, terrain)
                : lines <= terrain.height ? readPlainRow(at, lf - 1, std::size_t(terrain.width), terrain.cells.row(int(lines - 1)))
                                          : false;
            if (!plain)
                return PlainRead::notPlain;
            ++lines;
            at = lf + 1;
        }
        held = std::size_t(end - at);
        if (held > filePieceBytes)
            return PlainRead::notPlain;
        std::memmove(buffer.get(), at, held);
    }
    // A last line without its CR LF, or a row missing, takes the full reader.
    return held == 0 && lines > 0 && lines == terrain.height + 1 ? PlainRead::read : PlainRead::notPlain;
}

} // namespace

PlainRead readPlainTerrain(const InputFile& file, TerrainMap& terrain)
{
    const auto read = [&](std::size_t offset, char* into, std::size_t length) {
        const auto got = file.readAt(offset, into, length);
        return got && *got == length;
    };
    const PlainRead result = readPlain(file.size(), read, terrain);
    if (result != PlainRead::read)
        return result;
    // A file that grew since it was opened is read whole, as it is now.
    char past = 0;
    const auto beyond = file.readAt(file.size(), &past, 1);
    return !beyond ? PlainRead::failed : *beyond == 0 ? PlainRead::read : PlainRead::notPlain;
}

PlainRead readPlainTerrain(std::string_view bytes, TerrainMap& terrain)
{
    const auto read = [&](std::size_t offset, char* into, std::size_t length) {
        std::memcpy(into, bytes.data() + offset, length);
        return true;
    };
    return readPlain(bytes.size(), read, terrain);
}

} // namespace core
