#include "quotedtext.h"

#include <cstdint>
#include <cstdio>

namespace core {
namespace {

// The length of the UTF-8 sequence that begins `text`, and its code point; a length of 0
// where the bytes are no UTF-8 (a stray or cut sequence, an overlong form, a surrogate).
struct Sequence {
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
};

Sequence sequenceAt(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return {1, lead};
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || text.size() < length)
        return {};
    std::uint32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const std::uint32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < lowest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {};
    return {length, codePoint};
}

// Characters that change how a terminal shows what follows: C0 and C1 controls, and
// the invisible marks that reorder or hide text.
bool isCommand(std::uint32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

std::string hexadecimal(const char* format, std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, unsigned(value));
    return text;
}

// The characters of `text` from its start, escaped, up to `shown` of them; `used` tells
// how many bytes they took.
std::string escapedPrefix(std::string_view text, std::size_t shown, std::size_t& used)
{
    std::string escaped;
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size() && characters < shown; ++characters) {
        const Sequence sequence = sequenceAt(text.substr(at));
        if (sequence.length == 0) {
            escaped += hexadecimal("\\x%02X", std::uint8_t(text[at]));
            ++at;
            continue;
        }
        const std::uint32_t c = sequence.codePoint;
        if (c == '\\' || c == '"')
            escaped += {'\\', char(c)};
        else if (c == '\t')
            escaped += "\\t";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else if (c < 0x80 && isCommand(c))
            escaped += hexadecimal("\\x%02X", c);
        else if (isCommand(c))
            escaped += hexadecimal("\\u%04X", c);
        else
            escaped += text.substr(at, sequence.length);
        at += sequence.length;
    }
    used = at;
    return escaped;
}

} // namespace

std::string escapedText(std::string_view text)
{
    std::size_t used = 0;
    return escapedPrefix(text, text.size(), used);
}

std::string quotedText(std::string_view text, std::size_t shown)
{
    std::size_t used = 0;
    std::string quoted = "\"" + escapedPrefix(text, shown, used);
    if (used == text.size())
        return quoted + "\"";
    return quoted + "…\" (" + std::to_string(text.size()) + " bytes)";
}

} // namespace core
