#pragma once

#include <string>
#include <string_view>

namespace core {

// The game's text files are in Windows-1252; the programs work in UTF-8.

// Characters Windows-1252 cannot hold, and malformed UTF-8, become '?'.
std::string toWindows1252(std::string_view utf8);
std::string fromWindows1252(std::string_view bytes);

} // namespace core
