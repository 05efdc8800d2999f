#pragma once

#include "map.h"

#include "celldiff.h"

#include <optional>
#include <string>

using MapDiff = core::CellDiff<std::string>;

// What changed from map `a` to map `b`: their sizes, and the codes of the cells that
// both have, a cell being known by its column and row.
MapDiff diffMaps(const MAP& a, const MAP& b);

// The code at a column and row; none where the map has no such cell.
std::optional<std::string> codeAt(const MAP& map, int column, int row);
