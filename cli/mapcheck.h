#pragma once

#include "filecheck.h"
#include "repairlist.h"

// The strict check of a tile-map editor's map file: the column and row counts alone on
// their lines, their product at most 32,767, then one line of two-character codes per row.
std::optional<core::FileProblem> checkMapFile(std::string_view bytes);

// What the tile-map editor's reading of a map file does to the codes it holds, where
// they are not what the cells receive: rows cut short or too long, characters that are
// no hexadecimal digit, lines after the last row. Nothing for a map it refuses.
core::Repairs mapRepairs(std::string_view bytes, std::size_t kept = 5);
