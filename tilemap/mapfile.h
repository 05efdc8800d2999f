#pragma once

#include "map.h"

#include <memory>
#include <string>
#include <string_view>

// The map file: the column count and the row count, each alone on its line, then one
// line per row with the cells' codes side by side. Lines end with CR LF.

struct MapFileRead {
    // Null when the bytes hold no usable map.
    std::shared_ptr<MAP> map;
    // Empty on success; otherwise a short English reason, e.g. "its first line, the
    // number of columns, is no whole number".
    std::string error;
};

// Reads a whole map file. A row line shorter than the map gives its last cells shorter
// codes; longer lines and lines after the last row are ignored.
MapFileRead parseMap(std::string_view bytes);

std::string formatMap(const MAP& map);
