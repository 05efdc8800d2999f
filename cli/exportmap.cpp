// export-tmx for a map of the tile-map editor: its codes as tiles of its palette picture.
#include "commandinputs.h"
#include "output.h"
#include "tiledexport.h"

#include "mapexport.h"
#include "tilecode.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The palette as the tile map names it: relative to the tile map's folder, so that the
// two can move together; absolute where no relative path leads there.
std::string paletteReference(const std::string& palettePath, const std::string& output)
{
    std::error_code error;
    // Both paths are made absolute and normalised as text first, since lexically_relative compares
    // them part by part without looking at the disk. A palette /g/art/p.bmp with the output
    // /g/maps/m.tmx gives ../art/p.bmp.
    const fs::path palette = fs::absolute(palettePath, error).lexically_normal();
    const fs::path folder = fs::absolute(output, error).lexically_normal().parent_path();
    const fs::path relative = palette.lexically_relative(folder);
    // The relative path is empty when the two have different roots, such as two Windows drives.
    // generic_string writes forward slashes on every platform.
    return error || relative.empty() ? palette.string() : relative.generic_string();
}

} // namespace

int exportMap(const TiledExport& job, const std::string& palettePath)
{
    CommandInputs inputs;
    inputs.add(job.input, "the map file");
    inputs.add(palettePath, "the palette picture");
    // Tested before anything is read, so an output that is the map or the palette is refused at
    // once.
    if (const std::string refusal = inputs.refusalFor(job.output); !refusal.empty())
        return fail(refusal);
    MapFileRead read;
    if (const std::string error = readMapFor(job.reading, job.input, read); !error.empty())
        return fail(error);
    // Only negative sizes are refused here; a map of zero columns or rows goes on.
    if (read.map->Cols() < 0 || read.map->Rows() < 0)
        return fail(job.input + ": the map is " + std::to_string(read.map->Cols()) + " × " + std::to_string(read.map->Rows())
            + " cells; a negative size cannot be exported");
    std::string error;
    const core::Picture palette = loadBitmap(palettePath, error);
    if (palette.isNull())
        return fail(error);

    // Integer division drops a partial block at the right or bottom edge: a palette 100 pixels
    // wide has 3 columns of 32, and the last 4 pixels belong to none.
    const int columns = palette.width / paletteBlockSide;
    const int rows = palette.height / paletteBlockSide;
    interchange::UncarriedCells uncarried;
    interchange::TiledMap map;
    map.width = read.map->Cols();
    map.height = read.map->Rows();
    map.layers.push_back(interchange::mapLayer(*read.map, columns, rows, uncarried));
    map.tilesets.push_back(interchange::paletteTileset(paletteReference(palettePath, job.output), palette.width, palette.height));
    // Has to follow mapLayer, which is handed uncarried to note the cells it cannot place, and to
    // precede the write, so that a refused export leaves no file.
    if (!acceptUncarried(job, uncarried,
            "naming a block that is not whole in " + palettePath + " (" + std::to_string(columns) + " × " + std::to_string(rows)
                + " blocks of 32 × 32 pixels)"))
        return failureStatus;
    std::vector<core::FileContent> files;
    files.push_back({job.output, interchange::formatTiledMap(map, job.format)});
    if (const std::string error = writeExport(files); !error.empty())
        return fail(error);
    return 0;
}
