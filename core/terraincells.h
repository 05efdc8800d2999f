#pragma once

#include "fileio.h"
#include "terrainmap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The text of a terrain file, in memory or read from a file a piece at a time. A piece
// ends where a field begins, after a blank, or at the end of the text, so that no field
// nor the blanks, comma or line end after it run on into the next piece.
class TerrainText {
public:
    explicit TerrainText(std::string_view bytes) : bytes_(bytes) {}
    explicit TerrainText(const InputFile& file) : file_(&file) {}

    // The next piece; empty once the text is read, or when the file could not be read or
    // has become shorter, which error() then tells.
    std::string_view nextPiece();

    std::optional<FileError> error() const;

private:
    std::string_view bytes_;
    const InputFile* file_ = nullptr;
    std::string buffer_;
    std::size_t cut_ = 0; // where the piece returned last ended in buffer_
    std::size_t offset_ = 0; // of the file's bytes not yet read
    bool failed_ = false;
};

// The numbers of a terrain file, read as the game's input statements read integers:
// blanks (space, tab, CR, LF) come before a field, a field runs to a blank, a comma or
// the end, and the spaces after it and one comma or one line end belong to it. A field
// that is no whole number of 32 bits is read and skipped.
class TerrainNumbers {
public:
    explicit TerrainNumbers(TerrainText& text) : text_(text) {}

    enum class Field { number, notANumber, end };

    // Reads the next field; `value` receives it only when it is a number. The end comes
    // also when the text can no longer be read.
    Field next(std::int32_t& value);

private:
    // readCells reads every cell through nextField, inlined into its loop.
    friend std::int64_t readCells(TerrainNumbers& numbers, TerrainMap& terrain);

    Field nextField(std::int32_t& value);

    // Reads up to `most` fields 64 bytes at a time while they are plain numbers; see
    // terraincells.cpp.
    template<typename Take>
    std::int64_t takePlain(std::int64_t most, Take take);

    TerrainText& text_;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
    // The scanner leaves the fields that begin before this to nextField: it found text
    // there that it cannot prove plain.
    const char* slowUntil_ = nullptr;
};

// Reads the cells into the rectangle already set in `terrain`, row by row: a field that
// is no number gives its cell the number read before it, and a number beyond 16 bits
// leaves its cell alone; numbers of cells beyond the grid are dropped. A short file
// gives the remaining cells the last number read. Returns how many fields the file
// held for the rectangle's cells: at most width × height.
std::int64_t readCells(TerrainNumbers& numbers, TerrainMap& terrain);

// The most bytes the rows of a rectangle that lies within the grid take in the file's form.
std::size_t rowsRoom(const TerrainMap& terrain);

// Writes those rows at `out`, which has rowsRoom bytes; returns the end of what it wrote.
char* writeRows(const TerrainMap& terrain, char* out);

} // namespace core
