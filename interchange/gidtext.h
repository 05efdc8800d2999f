#pragma once

#include "tiledmap.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace interchange {

// Appends a layer's gids as the CSV layer data of TMX, `width` to a row: the rows on
// lines of their own between a leading and a trailing line break, every gid followed by
// a comma except the last.
void appendGidRows(std::string& text, const std::vector<std::uint32_t>& gids, int width);

// Appends the gids comma-separated on one line, the inside of a JSON array.
void appendGidList(std::string& text, const std::vector<std::uint32_t>& gids);

// A map's text written with each layer's data left empty, as `emptyData` in the order of
// `layers`, with each layer's gids appended by `append` `into` bytes from its start: a
// million gids through the document would take several times the time and memory.
std::string withLayerData(const std::string& skeleton, std::string_view emptyData, std::size_t into,
    const std::vector<TiledLayer>& layers, const std::function<void(std::string&, const TiledLayer&)>& append);

} // namespace interchange
