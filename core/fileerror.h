#pragma once

#include <cstddef>
#include <string>
#include <system_error>

namespace core {

// Why a file could not be read or written; the windows turn it into a message.
struct FileError {
    std::string path;
    std::error_code code;
    // For a file refused as too large: the most that was to be read.
    std::size_t maxBytes = 0;
};

// The code of a file that became shorter while it was read.
std::error_code changedWhileRead();

} // namespace core
