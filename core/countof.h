#pragma once

#include <cstddef>
#include <string>

namespace core {

// "1 field", "2 fields": a count and the thing counted, plural after any count but one.
inline std::string countOf(std::size_t count, const char* thing)
{
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

} // namespace core
