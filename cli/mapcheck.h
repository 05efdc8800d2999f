#pragma once

#include "filecheck.h"

// The strict check of a tile-map editor's map file: the column and row counts alone on
// their lines, their product at most 32,767, then one line of two-character codes per row.
std::optional<core::FileProblem> checkMapFile(std::string_view bytes);
