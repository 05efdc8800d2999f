/*
 * Reports what reading a terrain file changes, without filling a terrain. terrainRepairs walks the
 * fields with a RecordReader, carrying the last number read from one cell to the next, and hands
 * each mismatch to a RepairList. The list counts every mismatch but keeps only the first few,
 * whose byte offsets problemAtByte turns into a line and a column.
 */
#include "terrainrepairs.h"

#include "terraingrid.h"
#include "textrecords.h"

#include <cstdint>
#include <limits>
#include <string>

namespace core {
namespace {

bool fits16Bits(std::int32_t value)
{
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

// Where the next field begins: the reader skips blanks and line ends before it.
std::size_t fieldStart(std::string_view bytes, std::size_t from)
{
    while (from < bytes.size() && (bytes[from] == ' ' || bytes[from] == '\t' || bytes[from] == '\r' || bytes[from] == '\n'))
        ++from;
    return from;
}

// Stops at the same characters that end a number in RecordReader, so a message quotes the field
// the reader refused. An empty field, as between two commas, gives an empty text.
std::string_view fieldText(std::string_view bytes, std::size_t start)
{
    std::size_t end = start;
    while (end < bytes.size() && bytes[end] != ' ' && bytes[end] != '\t' && bytes[end] != ',' && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    return bytes.substr(start, end - start);
}

// Cells run row by row: with a width of 10, index 23 is cell (3, 2). The width must not be 0; the
// loop that calls this runs only when there are cells.
std::string cell(std::int64_t index, std::int32_t width)
{
    return "cell (" + std::to_string(index % width) + ", " + std::to_string(index / width) + ")";
}

// What a cell whose field failed receives: the number held from the last read that
// worked, if any.
std::string heldNumber(bool anyRead, std::int32_t holding)
{
    return anyRead && fits16Bits(holding) ? "takes the number before it, " + std::to_string(holding) : "is left 0";
}

} // namespace

std::string countOf(std::size_t count, const char* thing)
{
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

namespace {

class RepairList {
public:
    RepairList(std::string_view bytes, std::size_t kept) : bytes_(bytes), kept_(kept) {}

    // Past the limit only the count grows, which also spares the scan from the start of the file
    // that finds line and column.
    void add(std::size_t offset, std::string message)
    {
        if (repairs_.first.size() < kept_)
            repairs_.first.push_back(problemAtByte(bytes_, offset, std::move(message)));
        ++repairs_.count;
    }

    Repairs take() { return std::move(repairs_); }

private:
    // Only a view: the file's bytes must outlive the list.
    std::string_view bytes_;
    std::size_t kept_;
    Repairs repairs_;
};

} // namespace

FileProblem problemAtByte(std::string_view bytes, std::size_t offset, std::string message)
{
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, int(offset - lineStart) + 1, std::move(message)};
}

Repairs terrainRepairs(std::string_view bytes, std::size_t kept)
{
    RecordReader reader(bytes);
    std::int32_t width = 0;
    std::int32_t height = 0;
    // A side of 0 or less passes and gives no cells, so every field after the header then counts
    // as extra.
    if (!reader.integer(width) || !reader.integer(height) || width > TerrainGrid::side || height > TerrainGrid::side)
        return {};
    RepairList repairs(bytes, kept);
    // The cells are read as readCellsInOrder reads them: a failed read leaves the number
    // held from the read before, which a cell receives when it fits 16 bits.
    const std::int64_t cells = std::int64_t(std::max(width, 0)) * std::max(height, 0);
    std::int32_t holding = 0;
    bool anyRead = false;
    // Five cells fed with "5 x 70000 y 6" receive 5, 5, 0, 0 and 6, with three repairs: x takes
    // the 5 before it, 70000 does not fit, and y finds only that 70000 to take.
    for (std::int64_t index = 0; index < cells; ++index) {
        // Taken before the read, because the reader moves past a field even when it refuses it.
        const std::size_t start = fieldStart(bytes, reader.position());
        if (reader.integer(holding)) {
            anyRead = true;
            if (!fits16Bits(holding))
                repairs.add(start, std::to_string(holding) + " does not fit 16 bits: " + cell(index, width) + " is left 0");
            continue;
        }
        if (reader.atEnd()) {
            // One repair stands for all the cells that are left, and no extra fields can follow.
            repairs.add(start, "the file ends after " + std::to_string(index) + " of " + std::to_string(cells) + " cells: the "
                    + std::to_string(cells - index) + " left " + (anyRead && fits16Bits(holding) ? "take the last number read, " + std::to_string(holding) : "are 0"));
            return repairs.take();
        }
        repairs.add(start, "\"" + std::string(fieldText(bytes, start)) + "\" is no 32-bit number: " + cell(index, width) + " " + heldNumber(anyRead, holding));
    }
    std::size_t extra = 0;
    std::size_t firstExtra = 0;
    // atEnd skips blanks first, so position() is the start of a field on the first pass. Each read
    // moves on by at least one byte, even over a field that is no number, so the loop ends.
    for (std::int32_t ignored = 0; !reader.atEnd(); ++extra) {
        if (extra == 0)
            firstExtra = reader.position();
        reader.integer(ignored);
    }
    if (extra > 0)
        repairs.add(firstExtra, countOf(extra, "field") + " after the last cell " + (extra == 1 ? "is" : "are") + " dropped");
    return repairs.take();
}

} // namespace core
