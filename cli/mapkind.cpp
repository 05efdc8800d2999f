/*
 * Decides the kind from the first line alone, collecting its fields and stopping at the second
 * one.
 */
#include "mapkind.h"

namespace {

// One sign may lead, but a sign alone is no number: once it is removed nothing is left.
bool isWholeNumber(std::string_view field)
{
    if (!field.empty() && (field.front() == '-' || field.front() == '+'))
        field.remove_prefix(1);
    return !field.empty() && field.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

MapKind mapKindOf(std::string_view bytes)
{
    // The fields are separated as the editors read numbers: by blanks or a comma.
    const std::string_view first = bytes.substr(0, bytes.find_first_of("\r\n"));
    std::size_t start = 0;
    std::string_view field;
    // Runs one step past the last character, so that the end of the line closes the last field.
    for (std::size_t at = 0; at <= first.size(); ++at) {
        const bool separator = at == first.size() || first[at] == ' ' || first[at] == '\t' || first[at] == ',';
        if (!separator)
            continue;
        // Skips the empty stretch between neighbouring separators: "12, 8" gives 12 and then 8, a
        // terrain, while "12 " gives 12 alone, a tile map.
        if (at > start) {
            if (!field.empty())
                return MapKind::terrain;
            field = first.substr(start, at - start);
        }
        start = at + 1;
    }
    return isWholeNumber(field) ? MapKind::tileMap : MapKind::none;
}
