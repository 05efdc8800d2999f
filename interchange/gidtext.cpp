#include "gidtext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace interchange {

namespace {

// The decimal forms of 0 to 999, which hold every gid of our terrains' textures and of
// a palette's blocks: a table lookup is several times faster than a conversion.
struct SmallNumber {
    char digits[3];
    std::uint8_t length;
};

constexpr std::array<SmallNumber, 1000> smallNumbers = [] {
    std::array<SmallNumber, 1000> table{};
    for (int n = 0; n < 1000; ++n) {
        SmallNumber& form = table[std::size_t(n)];
        form.length = std::uint8_t(n < 10 ? 1 : n < 100 ? 2 : 3);
        for (int i = form.length - 1, rest = n; i >= 0; --i, rest /= 10)
            form.digits[i] = char('0' + rest % 10);
    }
    return table;
}();

char* writeNumber(char* out, std::uint32_t number)
{
    if (number < smallNumbers.size()) {
        const SmallNumber& form = smallNumbers[number];
        std::memcpy(out, form.digits, sizeof form.digits);
        return out + form.length;
    }
    return std::to_chars(out, out + 10, number).ptr;
}

} // namespace

void appendGidRows(std::string& text, const std::vector<std::uint32_t>& gids, int width)
{
    text += '\n';
    const std::size_t rowLength = width > 0 ? std::size_t(width) : std::max<std::size_t>(gids.size(), 1);
    // A row at a time through a buffer: ten digits and a comma at most for each gid.
    std::vector<char> row(rowLength * 11 + 1);
    for (std::size_t start = 0; start < gids.size(); start += rowLength) {
        const std::size_t end = std::min(start + rowLength, gids.size());
        char* out = row.data();
        for (std::size_t i = start; i < end; ++i) {
            out = writeNumber(out, gids[i]);
            *out++ = ',';
        }
        if (end == gids.size())
            --out;
        *out++ = '\n';
        text.append(row.data(), out);
    }
    if (gids.empty())
        text += '\n';
}

void appendGidList(std::string& text, const std::vector<std::uint32_t>& gids)
{
    constexpr std::size_t piece = 4096;
    std::vector<char> buffer(piece * 11);
    for (std::size_t start = 0; start < gids.size(); start += piece) {
        const std::size_t end = std::min(start + piece, gids.size());
        char* out = buffer.data();
        for (std::size_t i = start; i < end; ++i) {
            out = writeNumber(out, gids[i]);
            *out++ = ',';
        }
        if (end == gids.size())
            --out;
        text.append(buffer.data(), out);
    }
}

} // namespace interchange
