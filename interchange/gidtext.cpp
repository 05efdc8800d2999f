#include "gidtext.h"

#include <charconv>

namespace interchange {

namespace {

void appendNumber(std::string& text, std::uint32_t number)
{
    char digits[10];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.append(digits, end);
}

} // namespace

std::string gidRowsText(const std::vector<std::uint32_t>& gids, int width)
{
    std::string text;
    text.reserve(gids.size() * 4 + 2);
    text += '\n';
    for (std::size_t i = 0; i < gids.size(); ++i) {
        appendNumber(text, gids[i]);
        if (i + 1 < gids.size()) {
            text += ',';
            if (width > 0 && (i + 1) % std::size_t(width) == 0)
                text += '\n';
        }
    }
    text += '\n';
    return text;
}

} // namespace interchange
