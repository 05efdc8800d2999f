#pragma once

#include <string>
#include <system_error>

namespace core {

// Why a file could not be read or written; the windows turn it into a message.
struct FileError {
    std::string path;
    std::error_code code;
};

} // namespace core
