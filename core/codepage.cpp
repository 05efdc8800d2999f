/*
 * Converts text between UTF-8 and Windows-1252 by way of Unicode code points. Both directions use
 * one table for the bytes 0x80 to 0x9F, the only ones whose code point can differ from the byte.
 * Each byte therefore comes back unchanged after a trip through UTF-8.
 */
#include "codepage.h"

#include <array>
#include <cstdint>

namespace core {
namespace {

// Code points of the bytes 0x80..0x9F. The five bytes Windows leaves undefined map to
// the C1 control of the same value, so every byte survives a round trip.
constexpr std::array<char32_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code points 0x80 to 0x9F are left to the table search, which finds only the five undefined
// ones: 0x81 gives byte 0x81, but 0x80 gives '?'.
char byteOf(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return char(codePoint);
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == codePoint)
            return char(0x80 + i);
    }
    return '?';
}

// Three bytes are the longest form needed, as the highest code point passed in is 0x2122.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string toWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = std::uint8_t(utf8[i]);
        if (lead < 0x80) {
            out += char(lead);
            ++i;
            continue;
        }
        // A continuation byte, 0x80 to 0xBF, cannot begin a character and gets length 0.
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        char32_t codePoint = length == 4 ? lead & 0x07 : length == 3 ? lead & 0x0F : lead & 0x1F;
        bool wellFormed = length > 0 && i + length <= utf8.size();
        for (int k = 1; wellFormed && k < length; ++k) {
            const auto next = std::uint8_t(utf8[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            // Each further byte adds 6 bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC, which
            // byteOf turns into 0x80.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // An overlong form could smuggle in a character, such as a line end, that the
        // text never showed.
        constexpr char32_t shortestOf[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!wellFormed || codePoint < shortestOf[length]) {
            out += '?';
            // Only the lead is skipped, so that sound text after it is kept: E2 41 becomes "?A".
            ++i;
            continue;
        }
        out += byteOf(codePoint);
        i += length;
    }
    return out;
}

std::string fromWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = std::uint8_t(byte);
        if (b < 0x80)
            out += char(b);
        else if (b < 0xA0)
            appendUtf8(out, highControls[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

} // namespace core
