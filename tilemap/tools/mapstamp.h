#pragma once

#include "map.h"
#include "mapedit.h"

#include <string>
#include <vector>

// A block of codes taken from a map, row by row, that the stamp tool paints; empty
// until one is taken.
class MapStamp {
public:
    MapStamp() = default;
    // The codes of the map's cells in `rect`, which lies inside the map.
    MapStamp(const MAP& map, const CellRect& rect);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return codes_.empty(); }
    const std::string& codeAt(int col, int row) const { return codes_[std::size_t(row * width_ + col)]; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::string> codes_;
};
