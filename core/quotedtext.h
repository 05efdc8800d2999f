#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// Text that a file or another program gave, as a message shows it: what a terminal would
// take for a command escaped (control characters, bidirectional overrides, bytes that
// are no UTF-8, as \xNN or \uNNNN), and so are the backslash and the double quote.
std::string escapedText(std::string_view text);

// The text between double quotes, escaped, cut after its first `shown` characters with
// its length in bytes told: "aaaa…" (60000000 bytes).
std::string quotedText(std::string_view text, std::size_t shown = 40);

// A path that a file gave, quoted and escaped the same, cut only beyond the longest
// path that Linux opens.
inline std::string quotedPath(std::string_view path)
{
    return quotedText(path, 4096);
}

} // namespace core
