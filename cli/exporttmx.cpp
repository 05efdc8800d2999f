// tolvek-cli export-tmx: a terrain or a tile-map editor's map as a TMX or TMJ tile map.
#include "commandline.h"
#include "commands.h"
#include "output.h"
#include "tiledexport.h"

#include "countof.h"
#include "fileio.h"

#include <cstdio>

namespace {

// Printed alone on standard output for --help, and after the message when the arguments are wrong.
const char* const help = R"(Usage: tolvek-cli export-tmx TERRAIN.map OUT.tmx [--data DIR] [--missing-as-empty]
           [--lenient]
       tolvek-cli export-tmx MAP.map OUT.tmx --palette PALETTE.bmp [--missing-as-empty]
           [--lenient]

Writes a terrain, or with --palette a map of the tile-map editor, as a tile map that
other tile editors and game engines read: orthogonal, one layer of CSV data, with an
embedded tileset of 32 × 32 tiles. OUT.tmj instead of OUT.tmx writes the JSON form.

A terrain's tileset is the textures of the game folder DIR, in DIR/data/editor (default:
the folder of tolvek-cli when it holds data/editor, else the current folder; --game DIR
is the same as --data DIR), written beside OUT as one picture, OUT-textures.png: 16 tiles to a row, texture n at tile n, so
a cell holding texture n has the gid n + 1 in the layer. A texture that is not 32 × 32
pixels is scaled to it without smoothing, as render draws it, and told. When DIR has
the collision table data/collision.dat, every texture carries the boolean property
"collision", true for a marked one.
A map's tileset is its palette picture itself, referred to from OUT where it is: the
block that a cell's code names (column digit, then row digit) is the tile numbered
row × C + column, C being the number of whole 32 × 32 blocks across the palette.

Cells that a tile map cannot carry, a texture with no picture or a negative number, a
code naming a block that is not whole in the palette, stop the export, which names them
and writes nothing; with --missing-as-empty they are written as empty cells, and told.
The files are written all or none. A file that "tolvek-cli check" rejects is refused;
with --lenient it is read as the editors read it, and what the reading repaired is told.
)";

} // namespace

// Checks the arguments, then hands the job to exportMap when --palette is given and to
// exportTerrain otherwise. Each check is skipped once `error` is set, so the first problem found
// is the one told, and a wrong usage returns usageStatus before any input file is opened.
int exportTmxCommand(const std::vector<std::string>& arguments, const std::string& gameFolder)
{
    // `data` and `palette` take a value, the other two are plain flags.
    const CommandLine line = CommandLine::parse(arguments, {"data", "palette"}, {"missing-as-empty", lenientFlag}, gameFolderAlias);
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    std::string error = line.error;
    if (error.empty() && line.positional.size() != 2)
        error = "export-tmx takes our file and the tile map to write";
    if (error.empty() && line.options.count("data") && line.options.count("palette"))
        error = "--data gives a terrain's textures and --palette a map's palette: give one of them";
    // The count is tested again because a wrong one has only set `error` so far, and positional[1]
    // may not exist. With two names, an empty `format` means an ending that tiledFormatOf does not
    // know.
    const auto format = line.positional.size() == 2 ? interchange::tiledFormatOf(line.positional[1]) : std::nullopt;
    if (error.empty() && !format)
        error = line.positional[1] + ": the tile map's name must end in .tmx, or .tmj for the JSON form";
    if (!error.empty())
        return fail(error + "\n" + help, usageStatus);

    // `format` holds a value here: without one, `error` was set above and the command has
    // returned.
    const TiledExport job{line.positional[0], line.positional[1], *format, readingOf(line.flags), line.flags.count("missing-as-empty") > 0};
    if (const auto palette = line.options.find("palette"); palette != line.options.end())
        return exportMap(job, palette->second);
    // A folder given with --data takes the place of the one the caller passed in.
    const auto data = line.options.find("data");
    return exportTerrain(job, data != line.options.end() ? data->second : gameFolder);
}

// Decides whether an export goes on despite cells it cannot carry. True when there are none, or
// when --missing-as-empty accepts them, which is told on stderr; false once the refusal has been
// reported, so a caller returns its failure status without a message of its own. It must run
// before the files are written, as the refusal says that nothing was.
bool acceptUncarried(const TiledExport& job, const interchange::UncarriedCells& uncarried, const std::string& reason)
{
    if (uncarried.count() == 0)
        return true;
    // One such cell at column 3, row 0 with the value 40 gives "IN.map: 1 cell that the tile map
    // cannot carry, REASON: column 3, row 0 (40)".
    std::string cells = job.input + ": " + core::countOf(std::size_t(uncarried.count()), "cell");
    cells += job.missingAsEmpty ? " written as empty, " : " that the tile map cannot carry, ";
    cells += reason + ":";
    for (const auto& cell : uncarried.first())
        cells += " column " + std::to_string(cell.column) + ", row " + std::to_string(cell.row) + " (" + cell.value + ");";
    // count() is the total and first() the cells kept for listing: a total of 25 with 10 kept ends
    // in "and 15 more".
    if (std::size_t(uncarried.count()) > uncarried.first().size())
        cells += " and " + std::to_string(uncarried.count() - std::int64_t(uncarried.first().size())) + " more;";
    // Every piece added above ends in ";", so the last one goes before the message is closed.
    cells.pop_back();
    if (job.missingAsEmpty) {
        std::fprintf(stderr, "tolvek-cli: %s\n", cells.c_str());
        return true;
    }
    fail(cells + "; nothing was written (--missing-as-empty writes them as empty cells)");
    return false;
}

// Writes the files of an export and returns an empty string, or the message to fail with.
// exportTerrain passes a single file when the atlas on disk is already right.
std::string writeExport(const std::vector<core::FileContent>& files)
{
    if (files.size() == 1) {
        const auto error = core::writeFileAtomically(files[0].path, files[0].bytes);
        return error ? describeWrite(*error) + "; nothing was written" : std::string();
    }
    // With several files, a failure can come after some were replaced; `replaced` names those that
    // could not be given their old content back.
    const auto failure = core::writeFilesAtomically(files);
    if (!failure)
        return {};
    std::string message = describeWrite(failure->error);
    if (failure->replaced.empty())
        return message + "; nothing was written";
    message += "; these files hold their new content all the same, as their old one could not be put back";
    // The error of putting back is added when its path or code differs from the first error's;
    // otherwise the same reason would stand there twice.
    if (const auto& putBack = failure->putBackError; putBack && (putBack->path != failure->error.path || putBack->code != failure->error.code))
        message += " (" + describeWrite(*putBack) + ")";
    message += ":";
    for (const std::string& path : failure->replaced)
        message += " " + path;
    return message;
}
