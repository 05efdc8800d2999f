#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace core {

// Text that should hold only whole numbers between blanks (space, tab, CR, LF), as a
// large terrain file does, looked at 64 bytes at a time: each byte is classed in 64-bit
// words, and the numbers are found from the bit masks, so that neither a number's length
// nor its place costs a branch that could be mispredicted.
namespace plain {

constexpr std::uint64_t ones = 0x0101010101010101u;
constexpr std::uint64_t tops = 0x8080808080808080u;

inline std::uint64_t load(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The top bit of each byte of `x` that is zero.
inline std::uint64_t zeroBytes(std::uint64_t x)
{
    return ~(((x & ~tops) + ~tops) | x) & tops;
}

inline std::uint64_t bytesEqual(std::uint64_t word, unsigned char c)
{
    return zeroBytes(word ^ (ones * c));
}

// The top bit of each byte below `c`, for bytes below 0x80.
inline std::uint64_t bytesBelow(std::uint64_t word, unsigned char c)
{
    return ~((word | tops) - ones * c) & tops;
}

// The top bits of the eight bytes gathered into bits 0 to 7, in the bytes' order.
inline std::uint64_t gather(std::uint64_t marks)
{
    return ((marks >> 7) * 0x0102040810204080u) >> 56;
}

// 64 bytes as bit masks: bit i for byte i.
struct Block {
    std::uint64_t blanks = 0;
    std::uint64_t signs = 0;
    bool plain = true; // only blanks, digits and signs

    // Where fields begin: `blankBefore` tells whether the byte before the block is blank.
    std::uint64_t starts(std::uint64_t blankBefore) const { return ~blanks & ((blanks << 1) | blankBefore); }
    // Whether every field is a sign or digit, then digits; the signs begin fields.
    bool holdsOnlyNumbers(std::uint64_t blankBefore) const { return plain && (signs & ~starts(blankBefore)) == 0; }
};

inline Block classify(const char* p)
{
    Block block;
    for (int i = 0; i < 8; ++i) {
        const std::uint64_t word = load(p + 8 * i);
        const std::uint64_t belowDigits = bytesBelow(word, '0');
        const std::uint64_t notBelowColon = ~bytesBelow(word, ':') & tops;
        const std::uint64_t spaces = bytesBelow(word, ' ' + 1);
        // Spaces and digits are the common case; anything else is classed exactly.
        const std::uint64_t unusual = (word & tops) | notBelowColon | (belowDigits & ~spaces) | bytesBelow(word, ' ');
        std::uint64_t blanks = spaces;
        if (unusual != 0) {
            blanks = bytesEqual(word, ' ') | bytesEqual(word, '\t') | bytesEqual(word, '\r') | bytesEqual(word, '\n');
            const std::uint64_t signs = bytesEqual(word, '+') | bytesEqual(word, '-');
            const std::uint64_t digits = ~belowDigits & ~notBelowColon & ~word & tops;
            block.plain = block.plain && (blanks | signs | digits) == tops;
            block.signs |= gather(signs) << (8 * i);
        }
        block.blanks |= gather(blanks) << (8 * i);
    }
    return block;
}

// 64 bytes of a row in the form the editor writes, as bit masks: bit i for byte i.
struct RowBlock {
    std::uint64_t spaces = 0;
    std::uint64_t digits = 0;
    std::uint64_t minuses = 0;
    std::uint64_t crs = 0;
    std::uint64_t lfs = 0;
    std::uint64_t others = 0; // every other byte
};

inline RowBlock classifyRow(const char* p)
{
    RowBlock block;
    std::uint64_t unusual = 0;
    for (int i = 0; i < 8; ++i) {
        const std::uint64_t word = load(p + 8 * i);
        const std::uint64_t offset = word ^ (ones * '0');
        const std::uint64_t digits = ~((offset | tops) - ones * 10) & ~offset & tops;
        unusual |= (bytesEqual(word, ' ') | digits) ^ tops;
        block.digits |= gather(digits) << (8 * i);
    }
    // Spaces and digits are the common case; anything else is classed exactly.
    if (unusual == 0) {
        block.spaces = ~block.digits;
        return block;
    }
    for (int i = 0; i < 8; ++i) {
        const std::uint64_t word = load(p + 8 * i);
        const std::uint64_t spaces = bytesEqual(word, ' ');
        const std::uint64_t minuses = bytesEqual(word, '-');
        const std::uint64_t crs = bytesEqual(word, '\r');
        const std::uint64_t lfs = bytesEqual(word, '\n');
        const int shift = 8 * i;
        block.spaces |= gather(spaces) << shift;
        block.minuses |= gather(minuses) << shift;
        block.crs |= gather(crs) << shift;
        block.lfs |= gather(lfs) << shift;
        block.others |= gather(~(spaces | minuses | crs | lfs) & tops) << shift;
    }
    block.others &= ~block.digits;
    return block;
}

// The value of the `count` digits, one to eight, that begin `word` (as loaded).
inline std::int32_t digitsValue(std::uint64_t word, int count)
{
    // Shifted up, the digits follow zeros; the first digit is the most significant.
    if (count <= 4) {
        // Most cells have up to four digits: two steps of combining suffice.
        std::uint32_t digits = (std::uint32_t(word) ^ 0x30303030u) << (32 - 8 * count);
        digits = (digits * 10 + (digits >> 8)) & 0x00FF00FFu;
        digits = (digits * 100 + (digits >> 16)) & 0xFFFFu;
        return std::int32_t(digits);
    }
    std::uint64_t digits = (word ^ (ones * '0')) << (64 - 8 * count);
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
    digits = (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFu;
    return std::int32_t(digits);
}

// Reads the field of `length` bytes at `p`, a sign and up to eleven digits, as a number
// of 32 bits; false when it is none.
inline bool fieldValue(const char* p, int length, std::int32_t& value)
{
    const bool negative = *p == '-';
    const int sign = negative || *p == '+' ? 1 : 0;
    const int digits = length - sign;
    if (digits < 1 || digits > 11)
        return false;
    std::int64_t magnitude = 0;
    for (const char* d = p + sign; d != p + length; ++d) {
        if (unsigned(*d - '0') > 9)
            return false;
        magnitude = magnitude * 10 + (*d - '0');
    }
    magnitude = negative ? -magnitude : magnitude;
    if (magnitude < std::numeric_limits<std::int32_t>::min() || magnitude > std::numeric_limits<std::int32_t>::max())
        return false;
    value = std::int32_t(magnitude);
    return true;
}

} // namespace plain
} // namespace core
