#pragma once

#include "terrainmap.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The numbers of a terrain file, read as the game's input statements read integers:
// blanks (space, tab, CR, LF) come before a field, a field runs to a blank, a comma or
// the end, and the spaces after it and one comma or one line end belong to it. A field
// that is no whole number of 32 bits is read and skipped.
class TerrainNumbers {
public:
    explicit TerrainNumbers(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    enum class Field { number, notANumber, end };

    // Reads the next field; `value` receives it only when it is a number.
    Field next(std::int32_t& value);

private:
    // The blanks after a field, and one comma or line end.
    void skipFieldEnd();

    const char* at_;
    const char* end_;
};

// Reads the cells into the rectangle already set in `terrain`, row by row: a field that
// is no number gives its cell the number read before it, and a number beyond 16 bits
// leaves its cell alone; numbers of cells beyond the grid are dropped. A short file
// gives the remaining cells the last number read. Returns how many fields the file
// held for the rectangle's cells: at most width × height.
std::int64_t readCells(TerrainNumbers& numbers, TerrainMap& terrain);

// Appends the rows of a rectangle that lies within the grid, in the file's form.
void appendRows(const TerrainMap& terrain, std::string& bytes);

} // namespace core
