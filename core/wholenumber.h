#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// The whole number a user typed or a file holds: optional blanks, an optional sign and
// digits; nothing when the text is no whole number or lies outside the target's range.
template<typename Integer>
std::optional<Integer> wholeNumber(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    Integer value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace core
