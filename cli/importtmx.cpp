// tolvek-cli import-tmx: a tile layer of a TMX or TMJ map as a terrain or a map file.
#include "commandinputs.h"
#include "commandline.h"
#include "commands.h"
#include "output.h"
#include "tilesetpicture.h"

#include "countof.h"
#include "fileio.h"
#include "mapfile.h"
#include "palettecut.h"
#include "quotedtext.h"
#include "terrainfile.h"
#include "tilecode.h"
#include "tiledimport.h"
#include "tiledread.h"
#include "tilesetgrid.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

const char* const help = R"(Usage: tolvek-cli import-tmx IN.tmx OUT.map [--as terrain|map] [--layer NAME]
       [--tileset NAME] [--empty-as-zero] [--missing-as-empty] [--palette PALETTE.bmp]

Reads a map of the TMX format (.tmx) or of its JSON form (.tmj, .json), and writes its
tile layer as a terrain file (--as terrain, the default) or as a map of the tile-map
editor (--as map), as the editors save them. A map with more than one tile layer is
refused, naming them, unless --layer names the one to read. Layer data may be CSV or
base64, uncompressed or compressed with zlib, gzip or zstd; tilesets may be embedded or
in files of their own (.tsx, .tsj, .json). Each file is told XML or JSON by its content,
whatever its name. An infinite map's layer becomes the rectangle of its
chunks, and the map cell that lands at (0, 0) is told; chunks that overlap are
refused. An isometric, staggered or hexagonal map's cells are taken in their rows
and columns, and the orientation dropped is told.

Every cell must hold a tile of one tileset, neither flipped nor rotated: the one
that --tileset names, or else the only one whose tiles the layer holds (a layer
holding tiles of several is refused, naming them). Tile n is the terrain value n, or
the map code of the palette block at column n % columns and row n / columns of the
tileset's picture; a collection of images numbers its tiles by their ids. Other cells
are refused, with their place and the reason: empty ones unless --empty-as-zero makes
them tile 0, cells of other tilesets unless --missing-as-empty writes them empty, as
tile 0 (each tells how many). A terrain has at most 1001 × 1001 cells, each at most
32767; a map at most 32767 cells. A map and its tileset files larger than 64 MB
together are refused, and so is layer data that would decompress to more than its
cells or that goes on past its compressed stream.

A tileset that leaves out its columns and tile count has as many as fit its picture.
A map's codes name 32 × 32 blocks of a palette: the tileset's picture as it stands
when its tiles are 32 × 32 pixels from its corner, with no margin or spacing. With
--palette, import-tmx writes the palette that the codes name as a Windows bitmap, cut
from the tileset's picture (PNG or bitmap) where the tileset declares its tiles, each
scaled to 32 × 32 without smoothing; a tileset with a margin, spacing or tiles of
another size is refused without it. Tiles that are not square, or not of the size of
the map's cells, are refused either way.

OUT.map may be neither the map nor a tileset file, by any name or link; PALETTE.bmp
may be none of them, nor OUT.map nor the tileset's picture.
)";

// Both the parser's list and the lookups below use these names, so that they cannot drift apart.
const char* const emptyAsZeroFlag = "empty-as-zero";
const char* const missingAsEmptyFlag = "missing-as-empty";

// Judges by the ending alone, in any case: "P.BMP" passes.
bool namesBitmap(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    // The cast matters for names beyond ASCII: std::tolower is undefined for a negative char.
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".bmp";
}

// Compares resolved paths rather than inodes, because the files to write may not exist yet.
bool sameFile(const std::string& first, const std::string& second)
{
    std::error_code ignored;
    return std::filesystem::weakly_canonical(first, ignored) == std::filesystem::weakly_canonical(second, ignored);
}

// The palette that the imported map's codes name, cut from the picture of the tileset
// imported, whose size becomes that of the picture as read. Empty on success, otherwise
// why not.
std::string cutPalette(const std::string& input, interchange::TiledTileset& tileset, core::Picture& palette)
{
    // Checked first, as there would be no path to load a picture from.
    if (tileset.image.empty())
        return input + ": its tileset " + core::quotedText(tileset.name) + " has no picture to cut a palette from";
    std::string error;
    const std::string picturePath = interchange::tilesetPicturePath(input, tileset);
    const core::Picture picture = loadTilesetPicture(picturePath, error);
    if (picture.isNull())
        return error;
    // The size must be set before gridOf works out the grid. `tileset` is the caller's own entry,
    // so the later import of the layer sees the same size and its codes agree with the palette cut
    // here.
    tileset.imageWidth = picture.width;
    tileset.imageHeight = picture.height;
    palette = interchange::paletteOf(picture, interchange::gridOf(tileset));
    if (palette.isNull())
        return picturePath + ": the picture of " + core::quotedText(tileset.name) + " holds none of its tiles whole";
    return {};
}

} // namespace

// Runs in a fixed order: check the arguments, read the map, refuse outputs that are inputs, choose
// the layer, convert, write, and last tell on stderr what was changed or dropped. Nothing is
// written before all the refusals have passed, and the notes come after a successful write, so a
// failed import tells its error alone.
int importTmxCommand(const std::vector<std::string>& arguments)
{
    const CommandLine line = CommandLine::parse(arguments, {"as", "layer", "tileset", "palette"}, {emptyAsZeroFlag, missingAsEmptyFlag});
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    const auto as = line.options.find("as");
    const std::string kind = as == line.options.end() ? "terrain" : as->second;
    // Each check below is skipped once this is set, so the first problem is the one told.
    std::string usageError = line.error;
    if (usageError.empty() && kind != "terrain" && kind != "map")
        usageError = "--as must be terrain or map";
    if (usageError.empty() && line.positional.size() != 2)
        usageError = "import-tmx takes a TMX or TMJ map and the file to write";
    const auto paletteOption = line.options.find("palette");
    // An empty path stands for no palette in all the tests that follow.
    const std::string palettePath = paletteOption == line.options.end() ? "" : paletteOption->second;
    if (usageError.empty() && !palettePath.empty() && kind != "map")
        usageError = "--palette comes with --as map: a terrain has no palette";
    if (usageError.empty() && !palettePath.empty() && !namesBitmap(palettePath))
        usageError = "--palette names the Windows bitmap to write, PALETTE.bmp";
    if (!usageError.empty())
        return fail(usageError + "\n" + help, usageStatus);
    // These exist only because the count was checked above; the references must stay below that
    // return.
    const std::string& input = line.positional[0];
    const std::string& output = line.positional[1];

    interchange::TiledMap tiled;
    // A file that could not be read comes as `fileError` and still needs its words; any other
    // trouble is already a finished message.
    if (const interchange::TiledMapRead read = interchange::readTiledMap(input, tiled); !read.ok())
        return fail(read.fileError ? describe(*read.fileError) : read.problem);
    // Collects each file the import depends on, so that neither output can replace one of them.
    CommandInputs inputs;
    inputs.add(input, "the map to import");
    for (const interchange::TiledTileset& tileset : tiled.tilesets)
        if (!tileset.source.empty())
            inputs.add(interchange::tilesetPath(input, tileset), "a tileset of the map");
    // cutPalette, which loads a tileset's picture, runs only for a palette, so the pictures count
    // as inputs only then.
    if (!palettePath.empty())
        for (const interchange::TiledTileset& tileset : tiled.tilesets)
            if (!tileset.image.empty())
                inputs.add(interchange::tilesetPicturePath(input, tileset), "a tileset's picture");
    // `palettePath` may be empty, and is then passed over.
    for (const std::string& written : {output, palettePath})
        if (const std::string refusal = written.empty() ? "" : inputs.refusalFor(written); !refusal.empty())
            return fail(refusal);
    // The map is written after the palette and would replace it.
    if (!palettePath.empty() && sameFile(output, palettePath))
        return fail(output + ": it is both the map and the palette to write");

    // An empty name tells chooseLayer that none was asked for; it then returns null, with `error`
    // set, when it cannot settle on a layer.
    const auto layerName = line.options.find("layer");
    std::string error;
    const interchange::TiledLayer* layer = interchange::chooseLayer(tiled, layerName == line.options.end() ? "" : layerName->second, error);
    if (!layer)
        return fail(input + ": " + error);

    // Carries the options into the conversion and its results back out: the tileset chosen and the
    // counts of cells written as tile 0, which the notes at the end read.
    interchange::LayerImport import;
    if (const auto tileset = line.options.find("tileset"); tileset != line.options.end())
        import.tileset = tileset->second;
    import.emptyAsZero = line.flags.count(emptyAsZeroFlag) > 0;
    import.missingAsEmpty = line.flags.count(missingAsEmptyFlag) > 0;
    // Kept apart from `error`: a conversion error is told under the input's name, a write error
    // under the name of the file that failed.
    std::optional<core::FileError> writeError;
    if (kind == "terrain") {
        auto terrain = std::make_unique<core::TerrainMap>();
        // The terrain is written when the conversion left no error, so a refused layer leaves
        // OUT.map untouched.
        if (error = interchange::terrainOfLayer(tiled, *layer, import, *terrain); error.empty())
            writeError = core::writeTerrainFile(output, *terrain);
    } else {
        MAP tileMap;
        core::Picture palette;
        import.cutsPalette = !palettePath.empty();
        // The picture is read first: where the tileset leaves its columns out, its size tells them.
        if (import.cutsPalette) {
            // Chosen with the same layer and options as the conversion below, so that palette and
            // codes come from one tileset.
            const interchange::TiledTileset* chosen = interchange::chooseTileset(tiled, *layer, import, error);
            if (!chosen)
                return fail(input + ": " + error);
            // chooseTileset returns a pointer to const, while cutPalette has to change the entry.
            // The distance from the start of the vector is its index: a pointer to the third
            // tileset gives 2. This holds as long as the pointer lies within `tiled.tilesets`.
            if (error = cutPalette(input, tiled.tilesets[std::size_t(chosen - tiled.tilesets.data())], palette); !error.empty())
                return fail(error);
        }
        // Has to follow cutPalette, which may have changed the tileset's picture size within
        // `tiled`.
        error = interchange::tileMapOfLayer(tiled, *layer, import, tileMap);
        // The palette goes first, and a failure to write it keeps the map from being written, so
        // no new map appears without the palette its codes name.
        if (error.empty() && import.cutsPalette)
            writeError = core::writeFileAtomically(palettePath, core::encodeBmp(palette));
        if (error.empty() && !writeError)
            writeError = core::writeFileAtomically(output, formatMap(tileMap));
    }
    if (!error.empty())
        return fail(input + ": " + error);
    if (writeError)
        return fail(describeWrite(*writeError));
    // From here on the files are written; what follows are notes and do not change the status.
    if (tiled.orientation != "orthogonal")
        std::fprintf(stderr, "tolvek-cli: %s: the map is %s; its cells are imported in their rows and columns, as those of an orthogonal map\n",
            input.c_str(), core::quotedText(tiled.orientation).c_str());
    // A layer whose x is -16 and y is 0 tells that its cell (-16, 0) became the cell (0, 0).
    if (tiled.infinite)
        std::fprintf(stderr, "tolvek-cli: %s: an infinite map; its cell (%d, %d) is the cell (0, 0) of %s\n", input.c_str(), layer->x,
            layer->y, output.c_str());
    // Relies on the conversion having set `import.chosen`. Tiles as wide as a palette block were
    // not scaled, so there is nothing to tell.
    if (import.cutsPalette && import.chosen->tileWidth != paletteBlockSide) {
        const interchange::TiledTileset& chosen = *import.chosen;
        std::fprintf(stderr, "tolvek-cli: %s: the tiles of %s, %d × %d pixels, are scaled to the palette's blocks of 32 × 32 in %s\n",
            input.c_str(), core::quotedText(chosen.name).c_str(), chosen.tileWidth, chosen.tileHeight, palettePath.c_str());
    }
    // Counted apart from the cells of other tilesets below: both end as tile 0, but each has its
    // own flag. The cast gives %lld the type it expects.
    if (import.emptyCells > 0)
        std::fprintf(stderr, "tolvek-cli: %s: %lld empty %s written as tile 0\n", input.c_str(), static_cast<long long>(import.emptyCells),
            import.emptyCells == 1 ? "cell" : "cells");
    if (import.missingCells > 0)
        std::fprintf(stderr, "tolvek-cli: %s: %s of tilesets other than %s written empty, as tile 0\n", input.c_str(),
            core::countOf(std::size_t(import.missingCells), "cell").c_str(), core::quotedText(import.chosen->name).c_str());
    return 0;
}
