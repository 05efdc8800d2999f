#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace interchange {

// Cells of ours that a tile map cannot carry, written as empty: how many, and the first
// few in reading order to name them.
class UncarriedCells {
public:
    struct Cell {
        int column = 0;
        int row = 0;
        std::string value; // as the file holds it: "180", "\"A3\""
    };

    static constexpr std::size_t named = 5;

    void add(int column, int row, const std::string& value)
    {
        if (first_.size() < named)
            first_.push_back({column, row, value});
        ++count_;
    }

    std::int64_t count() const { return count_; }
    const std::vector<Cell>& first() const { return first_; }

private:
    std::int64_t count_ = 0;
    std::vector<Cell> first_;
};

} // namespace interchange
