#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>

namespace core {

// A fixed grid of 1001 × 1001 texture numbers. Every access is range-checked by the
// caller-facing functions; the unchecked operator() is for loops that already clipped.
class TerrainGrid {
public:
    static constexpr int side = 1001;

    TerrainGrid() : cells_(static_cast<std::int16_t*>(std::calloc(std::size_t(side) * side, sizeof(std::int16_t))))
    {
        if (!cells_)
            throw std::bad_alloc();
    }
    TerrainGrid(const TerrainGrid& other) : TerrainGrid() { *this = other; }
    TerrainGrid& operator=(const TerrainGrid& other)
    {
        if (this != &other)
            std::copy_n(other.cells_.get(), std::size_t(side) * side, cells_.get());
        return *this;
    }
    TerrainGrid(TerrainGrid&&) noexcept = default;
    TerrainGrid& operator=(TerrainGrid&&) noexcept = default;

    static constexpr bool contains(std::int64_t x, std::int64_t y) { return x >= 0 && x < side && y >= 0 && y < side; }

    std::optional<std::int16_t> at(std::int64_t x, std::int64_t y) const
    {
        if (!contains(x, y))
            return std::nullopt;
        return (*this)(int(x), int(y));
    }
    // Stores the value when (x, y) lies in the grid; returns whether it did.
    bool set(std::int64_t x, std::int64_t y, std::int16_t value)
    {
        if (!contains(x, y))
            return false;
        (*this)(int(x), int(y)) = value;
        return true;
    }

    std::int16_t operator()(int x, int y) const { return cells_[std::size_t(y) * side + std::size_t(x)]; }
    std::int16_t& operator()(int x, int y) { return cells_[std::size_t(y) * side + std::size_t(x)]; }

    const std::int16_t* row(int y) const { return cells_.get() + std::size_t(y) * side; }
    std::int16_t* row(int y) { return cells_.get() + std::size_t(y) * side; }

private:
    // The cells are zero from the system: a block this large is mapped afresh, and its
    // pages are only filled once touched.
    struct Free {
        void operator()(std::int16_t* cells) const { std::free(cells); }
    };
    std::unique_ptr<std::int16_t[], Free> cells_;
};

} // namespace core
