// tolvek-cli diff: what changed between two terrains, or two tile maps, in words and in a picture.
#include "changepictures.h"
#include "commandline.h"
#include "commands.h"
#include "comparedmaps.h"
#include "diffreport.h"
#include "output.h"

#include "mapdiff.h"
#include "terraindiff.h"

#include <cstdio>

namespace {

const char* const help = R"(Usage: tolvek-cli diff A.map B.map [--png OUT.png] [--zoom-to-changes] [--tile-size N]
                      [--data DIR] [--palette PALETTE.bmp] [--lenient]

Tells what changed from A.map to B.map, two terrains or two tile-map editor's maps: the
size first, when it changed, then the number of changed cells of the part both have,
the bounding rectangles of the changed cells that touch, and the first 20 cells as
"x, y: before → after", columns and rows counted from 0. Ends with status 0 when the
two are the same, 1 when they differ and 2 on an error, as diff does.

--png OUT.png draws B.map with the cells that did not change dimmed and each
rectangle of changed cells outlined, N pixels a cell (1 to 64, default 32), so that a
few cells changed on a large terrain are seen at a glance; cells that only B.map has
are drawn as changed. --zoom-to-changes draws only the changes' bounding rectangle
and 4 cells around it. A terrain is drawn with the textures of the game folder DIR, as
render draws it (--game DIR is the same); a tile map with the palette picture
PALETTE.bmp, by default defaut.bmp of that folder.

A file that "tolvek-cli check" rejects is refused; with --lenient it is read as the
editors read it. A terrain and a tile map are not compared.
)";

// Given to fail explicitly, because status 1 here means that the files differ.
constexpr int errorStatus = 2;

// The cells of `after` beyond the rectangle of `before`: a strip to the right, a strip below.
std::vector<core::CellRectangle> grownParts(core::CellSize before, core::CellSize after)
{
    // Growing from 10 × 8 to 12 × 9 gives columns 10 to 11 of rows 0 to 7, and row 8 across
    // columns 0 to 11. The corner belongs to the lower strip, so the strips do not overlap. A side
    // that shrank adds nothing.
    std::vector<core::CellRectangle> parts;
    const int commonRows = std::min(before.height, after.height);
    // Without common rows the strip would end at row -1; the lower strip then covers all the new
    // cells.
    if (after.width > before.width && commonRows > 0)
        parts.push_back({before.width, 0, after.width - 1, commonRows - 1});
    if (after.height > before.height && after.width > 0)
        parts.push_back({0, before.height, after.width - 1, after.height - 1});
    return parts;
}

// Fills `outlined` for the caller too, which passes it on to shownPart, so this has to be called
// first. The rectangles must lie within `after`, the size that the marks are allocated for.
template <class Value>
DiffMarks marksOf(const core::CellDiff<Value>& diff, core::CellSize before, core::CellSize after, std::vector<core::CellRectangle>& outlined)
{
    outlined = grownParts(before, after);
    std::vector<core::CellRectangle> changed = outlined;
    // Changed cells are marked one by one, not by their bounding rectangles: an unchanged cell
    // inside such a rectangle stays dimmed although the outline runs around it.
    for (const auto& change : diff.changes)
        changed.push_back({change.x, change.y, change.x, change.y});
    outlined.insert(outlined.end(), diff.rectangles.begin(), diff.rectangles.end());
    return DiffMarks(after, changed, outlined);
}

} // namespace

int diffCommand(const std::vector<std::string>& arguments, const std::string& gameFolder)
{
    // Through the alias, --game ends up in options under "data", so only that name is looked up
    // below.
    CommandLine line = CommandLine::parse(arguments, {"png", "tile-size", "data", "palette"}, {lenientFlag, "zoom-to-changes"}, gameFolderAlias);
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    // Called ahead of the error test, as a bad value is reported through line.error.
    const auto side = line.number("tile-size", 32, 1, 64);
    if (!line.error.empty() || !side || line.positional.size() != 2)
        return fail((line.error.empty() ? std::string("diff takes two files to compare") : line.error) + "\n" + help, usageStatus);
    const std::string& a = line.positional[0];
    const std::string& b = line.positional[1];
    ComparedMaps read;
    if (const std::string error = readComparedMaps(readingOf(line.flags), {a, b}, read); !error.empty())
        return fail(error, errorStatus);

    const std::string folder = line.options.count("data") ? line.options["data"] : gameFolder;
    // The default palette follows the folder, so --data moves it as well unless --palette is
    // given. The values must stay in the order of the fields of PictureSources.
    const PictureSources sources{folder, line.options.count("palette") ? line.options["palette"] : folder + "/defaut.bmp", *side};
    const bool zoom = line.flags.count("zoom-to-changes") > 0;
    CommandInputs inputs;
    // Both files are noted before any drawing, so --png cannot name either of them as its output.
    inputs.add(a, "the file compared");
    inputs.add(b, "the file compared");
    bool equal = false;
    std::string error;
    std::vector<core::CellRectangle> outlined;
    if (read.kind == MapKind::terrain) {
        const core::TerrainMap& after = *read.terrains[1];
        const core::TerrainDiff diff = core::diffTerrains(*read.terrains[0], after);
        // Printed before the picture is attempted: when the drawing fails, the report is already
        // out and only the status turns to 2.
        printDiff(diff);
        equal = diff.equal();
        if (line.options.count("png")) {
            const core::CellSize size = core::sizeInGrid(after);
            const DiffMarks marks = marksOf(diff, core::sizeInGrid(*read.terrains[0]), size, outlined);
            // An empty terrain is caught before shownPart, whose rectangle would end at column or
            // row -1. Asking for its picture is an error even when the two files are equal.
            error = size.width < 1 || size.height < 1 ? b + " has no cells to draw"
                                                      : writeChangePicture(after, b, marks, shownPart(size, outlined, zoom), sources, inputs, line.options["png"]);
        }
    } else {
        const MAP& after = *read.maps[1];
        const MapDiff diff = diffMaps(*read.maps[0], after);
        printDiff(diff);
        equal = diff.equal();
        if (line.options.count("png")) {
            // Negative counts are raised to 0, since DiffMarks multiplies the sides as unsigned
            // sizes, where a negative one would become huge.
            const core::CellSize size = {std::max<int>(after.Cols(), 0), std::max<int>(after.Rows(), 0)};
            const core::CellSize before = {std::max(diff.sizeBefore.width, 0), std::max(diff.sizeBefore.height, 0)};
            const DiffMarks marks = marksOf(diff, before, size, outlined);
            error = size.width < 1 || size.height < 1 ? b + " has no cells to draw"
                                                      : writeChangePicture(after, marks, shownPart(size, outlined, zoom), sources, inputs, line.options["png"]);
        }
    }
    // A drawing error outranks the comparison: status 2 is returned whether or not the files are
    // equal.
    if (!error.empty())
        return fail(error, errorStatus);
    return equal ? 0 : 1;
}
