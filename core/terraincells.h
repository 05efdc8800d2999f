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
    explicit TerrainText(std::string_view bytes) : bytes_(bytes), start_(bytes.data()) {}
    explicit TerrainText(const InputFile& file) : file_(&file) {}

    // The next piece; empty once the text is read, or when the file could not be read or
    // has become shorter, which error() then tells.
    std::string_view nextPiece();

    // Where a byte of the piece returned last lies in the text.
    std::size_t offsetOf(const char* at) const { return file_ ? bufferOffset_ + std::size_t(at - buffer_.data()) : std::size_t(at - start_); }

    std::optional<FileError> error() const;

private:
    std::string_view bytes_;
    const char* start_ = nullptr; // of the bytes in memory
    const InputFile* file_ = nullptr;
    std::string buffer_;
    std::size_t bufferOffset_ = 0; // of buffer_'s first byte in the file
    std::size_t cut_ = 0; // where the piece returned last ended in buffer_
    std::size_t offset_ = 0; // of the file's bytes not yet read
    bool failed_ = false;
};

// Told by the reader of each field whose cell does not receive it as it stands, of the
// cells the text lacks and of the fields it holds beyond them: what a reading repaired,
// for telling it. Offsets are the fields' places in the text; cells are counted in the
// rectangle, row by row. `held` is the number a cell receives in place of its field's,
// when there is one.
class CellRepairs {
public:
    virtual ~CellRepairs() = default;
    // A number beyond 16 bits, which leaves its cell as it was.
    virtual void beyond16Bits(std::size_t offset, std::int64_t x, std::int64_t y, std::int32_t value) = 0;
    virtual void notANumber(std::size_t offset, std::int64_t x, std::int64_t y, std::string_view field, std::optional<std::int16_t> held) = 0;
    // The text ends after `found` of the rectangle's `cells`.
    virtual void textEnds(std::int64_t found, std::int64_t cells, std::optional<std::int16_t> held) = 0;
    // `count` fields after the rectangle's last cell, the first at `offset`.
    virtual void fieldsAfterLastCell(std::size_t offset, std::size_t count) = 0;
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
    friend std::int64_t readCells(TerrainNumbers& numbers, TerrainMap& terrain, CellRepairs* repairs);

    Field nextField(std::int32_t& value);
    // The field nextField read last.
    std::string_view lastField() const { return {fieldStart_, std::size_t(fieldEnd_ - fieldStart_)}; }

    TerrainText& text_;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
    const char* fieldStart_ = nullptr;
    const char* fieldEnd_ = nullptr;
};

// Reads the cells into the rectangle already set in `terrain`, row by row: a field that
// is no number gives its cell the number read before it, and a number beyond 16 bits
// leaves its cell alone; numbers of cells beyond the grid are dropped. A short file
// gives the remaining cells the last number read. Returns how many fields the file
// held for the rectangle's cells: at most width × height. `repairs`, when given, is told
// what the reading repaired; the fields after the last cell are then read to count them.
std::int64_t readCells(TerrainNumbers& numbers, TerrainMap& terrain, CellRepairs* repairs = nullptr);

// The most bytes a row of a rectangle that lies within the grid takes in the file's form.
std::size_t rowRoom(const TerrainMap& terrain);

// Writes row `y` at `out`, which has rowRoom bytes; returns the end of what it wrote.
char* writeRow(const TerrainMap& terrain, int y, char* out);

} // namespace core
