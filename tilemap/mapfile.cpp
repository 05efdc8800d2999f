/*
 * Turns the bytes of a map file into a MAP and a MAP back into such bytes. Reading checks the two
 * sizes before it takes any row, then cuts each row line into codes of two characters. It stops at
 * the first problem and returns a null map with the reason.
 */
#include "mapfile.h"

#include "textrecords.h"
#include "wholenumber.h"

#include <stdexcept>

namespace {

// The length in bytes of the UTF-8 character that starts with `lead`.
std::size_t characterLength(unsigned char lead)
{
    // A stray continuation byte, 0x80 to 0xBF, counts as one character too, so reading still moves
    // on in malformed text.
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

// The next `count` characters of `line` from byte `pos`, or as many as it still has.
std::string takeCharacters(const std::string& line, std::size_t& pos, int count)
{
    const std::size_t start = pos;
    // The limit to the line's size matters when the last character is cut short. Taken two at a
    // time, "0A1" gives "0A", then "1", then empty codes.
    for (int i = 0; i < count && pos < line.size(); ++i)
        pos = std::min(line.size(), pos + characterLength(static_cast<unsigned char>(line[pos])));
    return line.substr(start, pos - start);
}

bool readSize(core::RecordReader& reader, std::int16_t& size)
{
    std::string field;
    if (!reader.text(field))
        return false;
    const auto value = core::wholeNumber<std::int16_t>(field);
    if (!value)
        return false;
    size = *value;
    return true;
}

} // namespace

MapFileRead parseMap(std::string_view bytes)
{
    core::RecordReader reader(bytes);
    std::int16_t cols = 0;
    std::int16_t rows = 0;
    if (!readSize(reader, cols))
        return {nullptr, "its first line, the number of columns, is no whole number from 1 to 32767"};
    if (!readSize(reader, rows))
        return {nullptr, "its second line, the number of rows, is no whole number from 1 to 32767"};
    // readSize lets through zero and negative numbers, which are turned away here.
    if (cols < 1 || rows < 1)
        return {nullptr, "it is " + std::to_string(cols) + " × " + std::to_string(rows) + " cells; a map needs at least one of each"};

    auto map = std::make_shared<MAP>();
    try {
        map->CreateArray(rows, cols);
    } catch (const std::overflow_error&) {
        return {nullptr, "it is " + std::to_string(cols) + " × " + std::to_string(rows)
                + " cells; a map holds at most 32767 cells (181 × 181)"};
    }
    std::string line;
    for (int r = 0; r < rows; ++r) {
        // At this point r rows have been read: if the fourth of 5 is missing, r is 3 and the
        // message says 3.
        if (!reader.text(line))
            return {nullptr, "it announces " + std::to_string(rows) + " rows but holds only " + std::to_string(r)};
        std::size_t pos = 0;
        // A short line still adds one item per column, so the cells of later rows keep their
        // places.
        for (int c = 0; c < cols; ++c)
            map->AddItem(takeCharacters(line, pos, 2), cols);
    }
    return {std::move(map), {}};
}

std::string formatMap(const MAP& map)
{
    core::RecordWriter writer;
    const int cols = map.Cols();
    const int rows = map.Rows();
    // Room for the two size lines, then two bytes per code and two for the line end: 10 columns
    // and 5 rows reserve 16 + 5 * 22 = 126. Longer codes only make the text grow.
    writer.reserve(std::size_t(16 + std::max(rows, 0) * (2 * std::max(cols, 0) + 2)));
    writer.text(std::to_string(cols));
    writer.endLine();
    writer.text(std::to_string(rows));
    writer.endLine();
    std::string line;
    int index = 0;
    for (int r = 0; r < rows; ++r) {
        line.clear();
        // The index runs on from row to row and advances even where there is no tile, which adds
        // nothing to the line.
        for (int c = 0; c < cols; ++c, ++index)
            if (const auto tile = map.Item(std::int16_t(index)))
                line += tile->Image();
        writer.text(line);
        writer.endLine();
    }
    return writer.take();
}
