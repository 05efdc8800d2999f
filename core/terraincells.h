#pragma once

#include "terrainmap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The cells of a terrain file, after its header: read in order, as the game's input
// statements do, or, for a large file of plain numbers, in bands on every core with the
// same result; written in bands. Only the terrain file's code uses them.

// Files smaller than this are read and written in one band.
inline constexpr std::size_t bandedBytes = std::size_t(1) << 20;

// Reads the cell numbers that follow the header into the rectangle already set in
// `terrain`: a short file gives the remaining cells the last number read; a number
// beyond 16 bits leaves its cell alone; numbers of cells beyond the grid are dropped.
void readCellsInOrder(std::string_view cells, TerrainMap& terrain);

// The same, in bands. False, with nothing changed, when the text
// holds anything but whole numbers of 32 bits and blanks: the caller reads it in order.
bool readCellsInBands(std::string_view cells, TerrainMap& terrain);

// Once a file has no number left every later read fails, so each cell of the rectangle
// from (fromX, fromY) on, inside the grid, receives the last number read.
void fillRemainingCells(TerrainMap& terrain, std::int64_t fromX, std::int64_t fromY, std::int32_t last);

// Writes the rectangle's rows after `bytes`, which holds the header.
void writeRowsInBands(const TerrainMap& terrain, std::string& bytes);

} // namespace core
