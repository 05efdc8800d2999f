#pragma once

#include "bmp.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Progress;

// A picture of columns × rows tiles, each side × side pixels. It is drawn a row of
// pixels at a time as it is encoded, so that a large one is never held whole.
struct TiledPicture {
    int columns = 0;
    int rows = 0;
    int side = 0;
    // The tile of a cell, side × side pixels; called from several threads at once.
    std::function<const core::Picture&(int column, int row)> tile;
};

// The bytes of a PNG file, in parts to be written one after the other.
struct EncodedPng {
    std::vector<std::string> parts;

    std::vector<std::string_view> pieces() const;
};

// Encodes the picture as a PNG of 8-bit RGB, made for speed: every row filtered by its
// left neighbour and deflated at zlib's fastest level, which suits tile pictures whose
// rows repeat. `progress`, if any, hears how far the encoding has come.
EncodedPng encodePng(const TiledPicture& picture, Progress* progress = nullptr);
