#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace interchange {

// A layer's gids as text, `width` to a row: the rows on lines of their own between
// a leading and a trailing line break, every gid followed by a comma except the last
// (the CSV layer data of TMX), or all gids on one line, comma-separated (a JSON array's
// inside).
std::string gidRowsText(const std::vector<std::uint32_t>& gids, int width);
std::string gidListText(const std::vector<std::uint32_t>& gids);

} // namespace interchange
