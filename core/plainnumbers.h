#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace core {

// Reading text that should hold only whole numbers of 32 bits between blanks (space,
// tab, CR, LF), as a large terrain file does. The numbers are found 64 bytes at a time:
// each byte is classed in 64-bit words, and the numbers are read from the bit masks, so
// that neither a number's length nor its place costs a branch that could be mispredicted.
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

// The blanks between numbers.
inline constexpr std::string_view blanks = " \t\r\n";

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// 64 bytes as bit masks: bit i for byte i.
struct Block {
    std::uint64_t blanks = 0;
    std::uint64_t signs = 0;
    bool plain = true; // only blanks, digits and signs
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

// The value of the `count` digits, one to eight, that begin `word` (as loaded).
inline std::int64_t digitsValue(std::uint64_t word, int count)
{
    // Shifted up, the digits follow zeros; the first digit is the most significant.
    if (count <= 4) {
        // Most cells have up to four digits: two steps of combining suffice.
        std::uint32_t digits = (std::uint32_t(word) ^ 0x30303030u) << (32 - 8 * count);
        digits = (digits * 10 + (digits >> 8)) & 0x00FF00FFu;
        digits = (digits * 100 + (digits >> 16)) & 0xFFFFu;
        return std::int64_t(digits);
    }
    std::uint64_t digits = (word ^ (ones * '0')) << (64 - 8 * count);
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
    digits = (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFu;
    return std::int64_t(digits);
}

// Reads the field of `length` bytes at `p`, a sign and up to eleven digits, as a number
// of 32 bits; false when it is none.
inline bool fieldValue(const char* p, std::int64_t length, std::int32_t& value)
{
    const bool negative = *p == '-';
    const int sign = negative || *p == '+' ? 1 : 0;
    const std::int64_t digits = length - sign;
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

// Calls take(value) for each number of `text`, in order; false at the first field that
// is no whole number of 32 bits. The text begins after a blank, or at its very start.
template<typename Take>
bool readPlainNumbers(std::string_view text, Take take)
{
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t resume = 0; // where the fields not yet read begin
    if (size >= 128) {
        // A block is plain, and its signs begin fields, or the text is not plain.
        const auto plainBlock = [](const plain::Block& block, std::uint64_t blankBefore) {
            const std::uint64_t starts = ~block.blanks & ((block.blanks << 1) | blankBefore);
            return block.plain && (block.signs & ~starts) == 0;
        };
        plain::Block block = plain::classify(data);
        if (!plainBlock(block, 1))
            return false;
        std::size_t at = 0;
        std::uint64_t blankBefore = 1; // whether the byte before the block is blank
        // Each block is read once the next one is checked, so that a field begun in it
        // ends in one of the two, and eight bytes can be loaded wherever it starts.
        for (; at + 128 <= size; at += 64) {
            const plain::Block next = plain::classify(data + at + 64);
            if (!plainBlock(next, block.blanks >> 63))
                return false;
            std::uint64_t starts = ~block.blanks & ((block.blanks << 1) | blankBefore);
            while (starts != 0) {
                const int first = std::countr_zero(starts);
                starts &= starts - 1;
                // The blanks from the field on, across into the next block.
                const std::uint64_t blanksAfter = (block.blanks >> first) | ((next.blanks << 1) << (63 - first));
                if (blanksAfter == 0)
                    return false;
                const int length = std::countr_zero(blanksAfter);
                const char* const field = data + at + std::size_t(first);
                std::int32_t value;
                if (((block.signs >> first) & 1) == 0 && length <= 8)
                    value = std::int32_t(plain::digitsValue(plain::load(field), length));
                else if (!plain::fieldValue(field, length, value))
                    return false;
                take(value);
                resume = at + std::size_t(first) + std::size_t(length);
            }
            blankBefore = block.blanks >> 63;
            block = next;
        }
        resume = std::max(resume, at);
    }

    // The rest, byte by byte.
    const char* p = data + resume;
    const char* const end = data + size;
    while (true) {
        while (p != end && plain::isBlank(*p))
            ++p;
        if (p == end)
            return true;
        const char* const field = p;
        while (p != end && !plain::isBlank(*p))
            ++p;
        std::int32_t value;
        if (!plain::fieldValue(field, p - field, value))
            return false;
        take(value);
    }
}

} // namespace core
