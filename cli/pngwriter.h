#pragma once

#include "bmp.h"

#include <string>

// Encodes a picture as a PNG of 8-bit RGB, made for speed: every row filtered by its
// left neighbour and deflated at zlib's fastest level, which suits tile pictures whose
// rows repeat.
std::string encodePng(const core::Picture& picture);
