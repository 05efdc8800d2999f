#pragma once

#include <optional>
#include <string_view>

namespace interchange {

// The two notations of map and tileset files: TMX and TSX are XML, TMJ and TSJ JSON.
enum class Notation { xml, json };

// The notation of a file's bytes, told by its first character past a UTF-8 byte-order
// mark and blanks ('<' or '{'), whatever the file's name; nothing for neither.
std::optional<Notation> notationOf(std::string_view bytes);

} // namespace interchange
