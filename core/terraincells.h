#pragma once

#include "fileio.h"
#include "terrainmap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The cells of a terrain file, after its header: read in order, as the game's input
// statements do, or, for a large file of plain numbers, in bands on every core with the
// same result; written in bands. Only the terrain file's code uses them.

// Files smaller than this are read and written in one band.
inline constexpr std::size_t bandedBytes = std::size_t(1) << 20;

// The text of the cells: in memory, or in a file, read a piece at a time.
class CellText {
public:
    explicit CellText(std::string_view text) : text_(text), size_(text.size()) {}
    CellText(const InputFile& file, std::size_t from)
        : file_(&file), from_(from), size_(file.size() > from ? file.size() - from : 0)
    {
    }

    std::size_t size() const { return size_; }

    // The longest piece worth reading at once.
    std::size_t maxPiece() const;

    // The text of [offset, offset + length), which lies within size(): in memory, or read
    // into `buffer`. Nothing when the file cannot be read or has become shorter.
    std::optional<std::string_view> piece(std::size_t offset, std::size_t length, std::string& buffer) const;

private:
    std::string_view text_;
    const InputFile* file_ = nullptr;
    std::size_t from_ = 0;
    std::size_t size_ = 0;
};

// Reads the cell numbers that follow the header into the rectangle already set in
// `terrain`: a short file gives the remaining cells the last number read; a number
// beyond 16 bits leaves its cell alone; numbers of cells beyond the grid are dropped.
void readCellsInOrder(std::string_view cells, TerrainMap& terrain);

enum class BandedRead {
    done,
    notPlain, // the text holds more than whole numbers of 32 bits and blanks; nothing changed
    unreadable, // the file could not be read, or changed, part-way; cells may be partly read
};

// The same, in bands, for a rectangle of at least one cell. Text that is not plain is
// left to readCellsInOrder.
BandedRead readCellsInBands(const CellText& cells, TerrainMap& terrain);

// Once a file has no number left every later read fails, so each cell of the rectangle
// from (fromX, fromY) on, inside the grid, receives the last number read.
void fillRemainingCells(TerrainMap& terrain, std::int64_t fromX, std::int64_t fromY, std::int32_t last);

// The rows of a rectangle that lies within the grid, in the file's form, formatted in
// bands on every core.
class RowBands {
public:
    explicit RowBands(const TerrainMap& terrain);

    // The bytes the rows may take at most.
    std::size_t room() const;

    // Formats the rows at `out`, which has room() bytes; returns the bands' bytes, in order.
    std::vector<std::string_view> write(char* out) const;

private:
    const TerrainMap& terrain_;
    std::vector<int> firstRows_; // of each band, and the end
};

} // namespace core
