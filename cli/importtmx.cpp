// tolvek-cli import-tmx: a tile layer of a TMX or TMJ map as a terrain or a map file.
#include "commandinputs.h"
#include "commandline.h"
#include "commands.h"
#include "output.h"

#include "countof.h"
#include "fileio.h"
#include "quotedtext.h"
#include "mapfile.h"
#include "terrainfile.h"
#include "tiledimport.h"
#include "tiledread.h"

#include <cstdio>
#include <memory>

namespace {

const char* const help = R"(Usage: tolvek-cli import-tmx IN.tmx OUT.map [--as terrain|map] [--layer NAME]
       [--tileset NAME] [--empty-as-zero] [--missing-as-empty]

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

OUT.map may be neither the map nor a tileset file, by any name or link.
)";

const char* const emptyAsZeroFlag = "empty-as-zero";
const char* const missingAsEmptyFlag = "missing-as-empty";

} // namespace

int importTmxCommand(const std::vector<std::string>& arguments)
{
    const CommandLine line = CommandLine::parse(arguments, {"as", "layer", "tileset"}, {emptyAsZeroFlag, missingAsEmptyFlag});
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    const auto as = line.options.find("as");
    const std::string kind = as == line.options.end() ? "terrain" : as->second;
    std::string usageError = line.error;
    if (usageError.empty() && kind != "terrain" && kind != "map")
        usageError = "--as must be terrain or map";
    if (usageError.empty() && line.positional.size() != 2)
        usageError = "import-tmx takes a TMX or TMJ map and the file to write";
    if (!usageError.empty())
        return fail(usageError + "\n" + help, usageStatus);
    const std::string& input = line.positional[0];
    const std::string& output = line.positional[1];

    interchange::TiledMap tiled;
    if (const interchange::TiledMapRead read = interchange::readTiledMap(input, tiled); !read.ok())
        return fail(read.fileError ? describe(*read.fileError) : read.problem);
    CommandInputs inputs;
    inputs.add(input, "the map to import");
    for (const interchange::TiledTileset& tileset : tiled.tilesets)
        if (!tileset.source.empty())
            inputs.add(interchange::tilesetPath(input, tileset), "a tileset of the map");
    if (const std::string refusal = inputs.refusalFor(output); !refusal.empty())
        return fail(refusal);

    const auto layerName = line.options.find("layer");
    std::string error;
    const interchange::TiledLayer* layer = interchange::chooseLayer(tiled, layerName == line.options.end() ? "" : layerName->second, error);
    if (!layer)
        return fail(input + ": " + error);

    interchange::LayerImport import;
    if (const auto tileset = line.options.find("tileset"); tileset != line.options.end())
        import.tileset = tileset->second;
    import.emptyAsZero = line.flags.count(emptyAsZeroFlag) > 0;
    import.missingAsEmpty = line.flags.count(missingAsEmptyFlag) > 0;
    std::optional<core::FileError> writeError;
    if (kind == "terrain") {
        auto terrain = std::make_unique<core::TerrainMap>();
        if (error = interchange::terrainOfLayer(tiled, *layer, import, *terrain); error.empty())
            writeError = core::writeTerrainFile(output, *terrain);
    } else {
        MAP tileMap;
        if (error = interchange::tileMapOfLayer(tiled, *layer, import, tileMap); error.empty())
            writeError = core::writeFileAtomically(output, formatMap(tileMap));
    }
    if (!error.empty())
        return fail(input + ": " + error);
    if (writeError)
        return fail(describeWrite(*writeError));
    if (tiled.orientation != "orthogonal")
        std::fprintf(stderr, "tolvek-cli: %s: the map is %s; its cells are imported in their rows and columns, as those of an orthogonal map\n",
            input.c_str(), core::quotedText(tiled.orientation).c_str());
    if (tiled.infinite)
        std::fprintf(stderr, "tolvek-cli: %s: an infinite map; its cell (%d, %d) is the cell (0, 0) of %s\n", input.c_str(), layer->x,
            layer->y, output.c_str());
    if (import.emptyCells > 0)
        std::fprintf(stderr, "tolvek-cli: %s: %lld empty %s written as tile 0\n", input.c_str(), static_cast<long long>(import.emptyCells),
            import.emptyCells == 1 ? "cell" : "cells");
    if (import.missingCells > 0)
        std::fprintf(stderr, "tolvek-cli: %s: %s of tilesets other than %s written empty, as tile 0\n", input.c_str(),
            core::countOf(std::size_t(import.missingCells), "cell").c_str(), core::quotedText(import.chosen->name).c_str());
    return 0;
}
