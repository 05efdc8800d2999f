#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

namespace core {

// Where the stamps of one stroke go: on a grid of the stamp's size laid from the cell
// the stroke began at, one stamp to a grid place, so that a drag lays stamps side by
// side and never over each other.
class StampGrid {
public:
    // Throws std::invalid_argument for a stamp less than one cell wide or high.
    StampGrid(std::int32_t originX, std::int32_t originY, std::int32_t stampWidth, std::int32_t stampHeight);

    // The top-left cell of the stamp for the pointer at (x, y): the grid place holding
    // it, left or above the origin as well. Nothing when that place has been stamped in
    // this stroke; otherwise it counts as stamped from now on.
    std::optional<std::pair<std::int32_t, std::int32_t>> placeAt(std::int32_t x, std::int32_t y);

private:
    std::int64_t originX_;
    std::int64_t originY_;
    std::int64_t stampWidth_;
    std::int64_t stampHeight_;
    std::set<std::pair<std::int64_t, std::int64_t>> stamped_;
};

} // namespace core
