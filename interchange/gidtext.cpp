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

// Appends the gids a group of `groupLength` at a time through one buffer, each gid but
// the last followed by a comma, and each group by a line break when `lineBreaks`.
void appendGroups(std::string& text, const std::vector<std::uint32_t>& gids, std::size_t groupLength, bool lineBreaks)
{
    // Ten digits and a comma at most for each gid, and the line break.
    std::vector<char> buffer(groupLength * 11 + 1);
    for (std::size_t start = 0; start < gids.size(); start += groupLength) {
        const std::size_t end = std::min(start + groupLength, gids.size());
        char* out = buffer.data();
        for (std::size_t i = start; i < end; ++i) {
            out = writeNumber(out, gids[i]);
            *out++ = ',';
        }
        if (end == gids.size())
            --out;
        if (lineBreaks)
            *out++ = '\n';
        text.append(buffer.data(), out);
    }
}

} // namespace

void appendGidRows(std::string& text, const std::vector<std::uint32_t>& gids, int width)
{
    text += '\n';
    appendGroups(text, gids, width > 0 ? std::size_t(width) : std::max<std::size_t>(gids.size(), 1), true);
    if (gids.empty())
        text += '\n';
}

void appendGidList(std::string& text, const std::vector<std::uint32_t>& gids)
{
    appendGroups(text, gids, 4096, false);
}

std::string withLayerData(const std::string& skeleton, std::string_view emptyData, std::size_t into,
    const std::vector<TiledLayer>& layers, const std::function<void(std::string&, const TiledLayer&)>& append)
{
    std::size_t gids = 0;
    for (const TiledLayer& layer : layers)
        gids += layer.gids.size();
    std::string text;
    text.reserve(skeleton.size() + gids * 4 + 2 * layers.size() + 1);
    std::size_t from = 0;
    for (const TiledLayer& layer : layers) {
        const std::size_t at = skeleton.find(emptyData, from) + into;
        text.append(skeleton, from, at - from);
        append(text, layer);
        from = at;
    }
    text.append(skeleton, from);
    return text;
}

} // namespace interchange
