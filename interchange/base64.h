#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace interchange {

// The bytes that base64 `text` encodes. Blanks and line ends anywhere are skipped, since
// map files indent their layer data; the padding may be left out. Nothing when another
// character appears, or when the digits stop in the middle of a byte.
std::optional<std::string> decodeBase64(std::string_view text);

} // namespace interchange
