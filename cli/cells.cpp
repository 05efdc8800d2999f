// tolvek-cli cells: one line a cell, for git's textconv.
#include "commandline.h"
#include "commands.h"
#include "comparedmaps.h"
#include "output.h"

#include "terraindiff.h"

#include <charconv>
#include <cstdio>

namespace {

const char* const help = R"(Usage: tolvek-cli cells FILE.map [--lenient]

Prints each cell of a terrain, or of a tile-map editor's map, on a line of its own as
"x y value", row by row, columns and rows counted from 0: the texture number of a
terrain's cell, the code of a map's. Given to git as the textconv of .map files (see
"tolvek-cli git-setup"), it makes "git diff" and "git log -p" show the cells that
changed instead of whole rows of numbers.

A file that "tolvek-cli check" rejects is refused; with --lenient it is read as the
editors read it.
)";

// Lines are gathered and written a piece at a time: a terrain has up to a million.
class CellLines {
public:
    void add(int x, int y, std::string_view value)
    {
        // Room for any 32-bit int, at most 11 characters with its sign. to_chars writes no
        // terminating zero, so the end pointer it returns marks the length.
        char number[16];
        append(number, std::to_chars(number, number + sizeof number, x).ptr);
        text_ += ' ';
        append(number, std::to_chars(number, number + sizeof number, y).ptr);
        text_ += ' ';
        text_ += value;
        text_ += '\n';
        // Checked after a whole line, so each piece of 65,536 bytes or a little more ends at a
        // line end.
        if (text_.size() >= 1 << 16)
            flush();
    }
    // Nothing calls this on destruction: the caller must do so after the last add, or the lines
    // still gathered are lost.
    void flush()
    {
        std::fwrite(text_.data(), 1, text_.size(), stdout);
        text_.clear();
    }

private:
    void append(const char* from, const char* to) { text_.append(from, to); }
    std::string text_;
};

} // namespace

// A usage or read error returns before any cell is printed, so no partial listing comes from a
// refused file.
int cellsCommand(const std::vector<std::string>& arguments)
{
    const CommandLine line = CommandLine::parse(arguments, {}, {lenientFlag});
    // Tested before the error and the file count, so help needs no file.
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    if (!line.error.empty() || line.positional.size() != 1)
        return fail((line.error.empty() ? std::string("cells takes one file") : line.error) + "\n" + help, usageStatus);
    ComparedMaps read;
    if (const std::string error = readComparedMaps(readingOf(line.flags), line.positional, read); !error.empty())
        return fail(error);
    CellLines lines;
    // Exactly one file was read, so its map is at index 0 of the list that its kind selects.
    if (read.kind == MapKind::terrain) {
        const core::TerrainMap& terrain = *read.terrains[0];
        const core::CellSize size = core::sizeInGrid(terrain);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                // The view passed to add points into this buffer; that is enough, as add copies
                // the characters before it returns.
                char number[8];
                lines.add(x, y, {number, std::to_chars(number, number + sizeof number, terrain.cells(x, y)).ptr});
            }
    } else {
        const MAP& map = *read.maps[0];
        // Cells are indexed row by row: with 10 columns, column 3 of row 2 is item 23. The index
        // is cast to 16 bits, which a 181 × 181 map still fits, its last index being 32,760.
        for (int y = 0; y < map.Rows(); ++y)
            for (int x = 0; x < map.Cols(); ++x)
                lines.add(x, y, valueText(map.Item(std::int16_t(y * map.Cols() + x))->Image()));
    }
    // Writes the rest; a map with less than 65,536 bytes of lines is written only here.
    lines.flush();
    return 0;
}
