// tolvek-cli render: a terrain file drawn with a game folder's textures.
#include "commandinputs.h"
#include "commandline.h"
#include "commands.h"
#include "output.h"
#include "progress.h"
#include "scaledtextures.h"
#include "strictreading.h"

#include "terrainfile.h"

#include <cstdio>
#include <memory>

namespace {

const char* const help = R"(Usage: tolvek-cli render TERRAIN.map OUT.png [--data DIR] [--tile-size N] [--lenient]

Draws the terrain's rectangle as a PNG picture, every cell the texture it holds, N
pixels square (1 to 64, default 32), scaled without smoothing. The textures are the
bitmaps of the game folder DIR, in DIR/data/editor (default: the folder of tolvek-cli
when it holds data/editor, else the current folder); --game DIR, as the editors name
it, is the same as --data DIR. A texture that has no bitmap there (-1, say) is drawn
black, as the editors show it, and told on standard error.
OUT.png may be none of the files it reads (the terrain, a texture), by any name or link.
A terrain file that "tolvek-cli check" rejects is refused, with the place and the reason;
with --lenient it is read as the editors read it, and what the reading repaired (numbers
dropped or replaced) is told on standard error.
)";

} // namespace

// Returns 0 once the picture is written, and whatever fail returns on a refusal. The cheap checks
// on the arguments, the terrain's size and the picture's size come before any texture is read, and
// the output is touched last.
int renderCommand(const std::vector<std::string>& arguments, const std::string& gameFolder)
{
    CommandLine line = CommandLine::parse(arguments, {"data", "tile-size"}, {lenientFlag}, gameFolderAlias);
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    // A missing value here is a usage error, so the dereferences of side further down rely on the
    // test that follows.
    const auto side = line.number("tile-size", 32, 1, 64);
    if (!line.error.empty() || !side || line.positional.size() != 2)
        return fail((line.error.empty() ? std::string("render takes a terrain file and a picture to write") : line.error)
                + "\n" + help,
            usageStatus);
    const std::string& terrainPath = line.positional[0];
    const std::string& picturePath = line.positional[1];
    // An explicit --data wins over the folder the caller passes in.
    const std::string folder = line.options.count("data") ? line.options["data"] : gameFolder;

    auto terrain = std::make_unique<core::TerrainMap>();
    if (const std::string error = readTerrainFor(readingOf(line.flags), terrainPath, *terrain); !error.empty())
        return fail(error);
    // The loops below index the grid by width and height, so a rectangle that reaches past it has
    // to be stopped here, and so does one with no cells. A lenient reading can still deliver such
    // sizes.
    if (terrain->width < 1 || terrain->height < 1 || !core::terrainFitsGrid(*terrain))
        return fail(terrainPath + ": the terrain is " + std::to_string(terrain->width) + " × " + std::to_string(terrain->height)
            + " cells; only 1 to 1001 each way can be drawn");
    CommandInputs inputs;
    inputs.add(terrainPath, "the terrain file");
    std::string refusal;
    // The sides are multiplied in 64 bits: 1001 cells at 64 pixels give 64064 pixels a side.
    // Asking now spares loading textures for a picture that is refused anyway.
    if (!pictureFits(std::int64_t(terrain->width) * *side, std::int64_t(terrain->height) * *side, refusal))
        return fail(terrainPath + ": " + refusal);

    // Every texture is loaded before drawing, so that a missing one stops the work at once.
    ScaledTextures textures(folder, *side, inputs);
    // Every cell goes through load, repeats included, because load also counts how many cells each
    // missing texture covers.
    for (int y = 0; y < terrain->height; ++y) {
        for (int x = 0; x < terrain->width; ++x) {
            std::string error;
            if (!textures.load(terrain->cells(x, y), error))
                return fail(error);
        }
    }
    // This has to follow the loop: load adds each texture picture to the inputs as it reads it, so
    // an earlier question would miss an output path that names a texture. It has to precede
    // writePng, which would overwrite that file.
    if (const std::string refusal = inputs.refusalFor(picturePath); !refusal.empty())
        return fail(refusal);
    textures.tellDrawnBlack(terrainPath);
    const core::TerrainMap& cells = *terrain;
    // The picture holds no pixels of its own: its lambda looks up the texture of a cell when
    // asked, by references to the terrain and the textures, which must outlive it. The lookup
    // dereferences a table entry, which the loop above has filled for each number in the
    // rectangle.
    const TiledPicture picture{terrain->width, terrain->height, *side,
        [&](int column, int row) -> const core::Picture& { return textures[cells.cells(column, row)]; }};
    Progress progress("rendering " + terrainPath);
    if (const std::string error = writePng(picture, picturePath, &progress); !error.empty())
        return fail(error);
    return 0;
}
