// tolvek-cli render-map: a tile-map editor's map drawn with its palette's blocks.
#include "commandinputs.h"
#include "commandline.h"
#include "commands.h"
#include "output.h"
#include "paletteblocks.h"
#include "progress.h"
#include "strictreading.h"

#include "fileio.h"
#include "mapfile.h"

#include <cstdio>
#include <vector>

namespace {

const char* const help = R"(Usage: tolvek-cli render-map MAP.map PALETTE.bmp OUT.png [--zoom Z] [--lenient]

Draws a map of the tile-map editor as a PNG picture: every cell the 32 × 32 block of
the palette picture that its code names, 16 × Z pixels square (Z from 1 to 100,
default 2: one palette pixel to one picture pixel), scaled without smoothing.
OUT.png may be neither the map nor the palette, by any name or link. A map file that
"tolvek-cli check" rejects is refused, with the place and the reason; with --lenient it is
read as the tile-map editor reads it, and what the reading repaired (codes cut short or
dropped) is told on standard error.
)";

} // namespace

// Both input files are named on the command line, so unlike the render command this one can refuse
// the output path before it reads anything.
int renderMapCommand(const std::vector<std::string>& arguments)
{
    CommandLine line = CommandLine::parse(arguments, {"zoom"}, {lenientFlag});
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    // With no --zoom the value is 2; a missing value means the option was unusable and ends in the
    // usage error below.
    const auto zoom = line.number("zoom", 2, 1, 100);
    if (!line.error.empty() || !zoom || line.positional.size() != 3)
        return fail((line.error.empty() ? std::string("render-map takes a map file, a palette picture and a picture to write")
                                        : line.error)
                + "\n" + help,
            usageStatus);
    const std::string& mapPath = line.positional[0];
    const std::string& palettePath = line.positional[1];
    const std::string& picturePath = line.positional[2];
    CommandInputs inputs;
    inputs.add(mapPath, "the map file");
    inputs.add(palettePath, "the palette picture");
    if (const std::string refusal = inputs.refusalFor(picturePath); !refusal.empty())
        return fail(refusal);

    MapFileRead read;
    if (const std::string error = readMapFor(readingOf(line.flags), mapPath, read); !error.empty())
        return fail(error);
    std::string error;
    // A null picture is the sign of failure here; the reason is then in error.
    const core::Picture palette = loadBitmap(palettePath, error);
    if (palette.isNull())
        return fail(error);

    // The side of a drawn cell in pixels: zoom 1 gives 16, the default 2 gives 32 and zoom 100
    // gives 1600.
    const int side = 16 * *zoom;
    const int columns = read.map->Cols();
    const int rows = read.map->Rows();
    std::string refusal;
    // One factor is widened first so that the product is formed in 64 bits: 1000 columns at zoom
    // 100 make 1600000 pixels. The check comes before the blocks are scaled, which takes memory
    // that grows with the side.
    if (!pictureFits(std::int64_t(columns) * side, std::int64_t(rows) * side, refusal))
        return fail(mapPath + ": " + refusal);

    // The blocks are scaled once, ahead of drawing, so that a cell costs only a lookup however
    // often its block recurs.
    const std::vector<core::Picture> blocks = paletteBlocks(palette, side);

    // Cells are numbered row by row: in a map 10 columns wide, column 3 of row 2 is item 23. The
    // item's code becomes a position in blocks, and the reference returned points into that
    // vector, so blocks and the map must live until writePng is done.
    const TiledPicture picture{columns, rows, side, [&](int column, int row) -> const core::Picture& {
        return blocks[std::size_t(paletteBlockIndex(read.map->Item(std::int16_t(row * columns + column))->Image()))];
    }};
    Progress progress("rendering " + mapPath);
    if (const std::string error = writePng(picture, picturePath, &progress); !error.empty())
        return fail(error);
    return 0;
}
