/*
 * Decodes base64 in one pass over the text. A table built at compile time turns a character into
 * its six-bit value or into a negative mark for blank, padding or foreign character. The loop
 * shifts digit values into `bits` and writes three bytes after each fourth digit; a shorter last
 * group is finished after the loop.
 */
#include "base64.h"

#include <array>
#include <cstdint>

namespace interchange {

namespace {

constexpr std::int8_t notADigit = -1;
constexpr std::int8_t blank = -2;
constexpr std::int8_t padding = -3;

constexpr std::array<std::int8_t, 256> digitValues()
{
    std::array<std::int8_t, 256> values{};
    values.fill(notADigit);
    const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(digits[i])] = std::int8_t(i);
    for (const char c : {' ', '\t', '\r', '\n'})
        values[static_cast<unsigned char>(c)] = blank;
    values['='] = padding;
    return values;
}

constexpr std::array<std::int8_t, 256> valueOf = digitValues();

} // namespace

std::optional<std::string> decodeBase64(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t bits = 0;
    int digits = 0; // digits of the current group of four
    int paddingSeen = 0;
    for (const char c : text) {
        const std::int8_t value = valueOf[static_cast<unsigned char>(c)];
        if (value == blank)
            continue;
        if (value == padding) {
            // "xx==" or "xxx=": padding only completes a group that has two or three digits.
            if (digits + paddingSeen < 2 || digits + paddingSeen >= 4)
                return std::nullopt;
            ++paddingSeen;
            continue;
        }
        // A digit after padding is refused too, so "QQ==QQ==" does not decode.
        if (value == notADigit || paddingSeen > 0)
            return std::nullopt;
        bits = bits << 6 | std::uint32_t(value);
        if (++digits == 4) {
            bytes.push_back(char(bits >> 16));
            bytes.push_back(char(bits >> 8 & 0xFF));
            bytes.push_back(char(bits & 0xFF));
            bits = 0;
            digits = 0;
        }
    }
    // Padding must fill its group: "QQ=" is refused here, while "QQ" and "QQ==" both pass.
    if (paddingSeen > 0 && digits + paddingSeen != 4)
        return std::nullopt;
    if (digits == 1)
        return std::nullopt;
    // Two digits carry 12 bits, of which the low 4 are dropped: "QQ" gives 16 << 6 | 16 = 1040,
    // and 1040 >> 4 is 65, 'A'.
    if (digits == 2)
        bytes.push_back(char(bits >> 4));
    if (digits == 3) {
        bytes.push_back(char(bits >> 10));
        bytes.push_back(char(bits >> 2 & 0xFF));
    }
    return bytes;
}

} // namespace interchange
