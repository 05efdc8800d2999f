#pragma once

#include "filecheck.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// What the editors' reading of a terrain file does to the numbers it holds, where they are
// not what the cells receive: a field that is no number or does not fit 16 bits, the cells
// a short file lacks, the numbers after the last cell.
struct Repairs {
    std::size_t count = 0;
    std::vector<FileProblem> first; // the first few, in the order of the file
};

// The repairs of a terrain file whose header the editors read and whose rectangle lies
// within the grid; nothing for another. The cells start as 0, as in a fresh terrain.
Repairs terrainRepairs(std::string_view bytes, std::size_t kept = 5);

// "1 field", "2 fields".
std::string countOf(std::size_t count, const char* thing);

// The line and column of a byte of a file, counted as CheckedLines counts them.
FileProblem problemAtByte(std::string_view bytes, std::size_t offset, std::string message);

} // namespace core
