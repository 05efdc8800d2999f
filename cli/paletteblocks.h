#pragma once

#include "bmp.h"

#include <string_view>
#include <vector>

// The 256 blocks of a palette picture that two-character codes can name, each scaled to
// side × side pixels, as the tile-map editor draws them: the part of a block beyond the
// picture light grey.
std::vector<core::Picture> paletteBlocks(const core::Picture& palette, int side);

// The index among those blocks of the one a code names.
int paletteBlockIndex(std::string_view code);
