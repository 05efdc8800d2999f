#include "notation.h"

namespace interchange {

std::optional<Notation> notationOf(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::nullopt;
    if (bytes[first] == '<')
        return Notation::xml;
    if (bytes[first] == '{')
        return Notation::json;
    return std::nullopt;
}

} // namespace interchange
