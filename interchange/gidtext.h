#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace interchange {

// Appends a layer's gids as the CSV layer data of TMX, `width` to a row: the rows on
// lines of their own between a leading and a trailing line break, every gid followed by
// a comma except the last.
void appendGidRows(std::string& text, const std::vector<std::uint32_t>& gids, int width);

// Appends the gids comma-separated on one line, the inside of a JSON array.
void appendGidList(std::string& text, const std::vector<std::uint32_t>& gids);

} // namespace interchange
