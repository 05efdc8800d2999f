/*
 * Draws the shown part of a terrain or tile map to a PNG file, with an empty string standing for
 * success. Both overloads check the picture's size before reading any tile, gather the tile
 * pictures while noting the files read in the command's inputs, and build a DiffPicture from a key
 * and a tile for each cell. The output path is compared with the inputs last, once the textures or
 * the palette are among them.
 */
#include "changepictures.h"

#include "output.h"
#include "paletteblocks.h"
#include "scaledtextures.h"

namespace {

std::string writeShown(const DiffPicture& picture, const std::string& path, const CommandInputs& inputs)
{
    if (const std::string refusal = inputs.refusalFor(path); !refusal.empty())
        return refusal;
    return writePng(picture.picture(), path);
}

// Both corners are inclusive, hence the + 1: columns 0 to 99 at 32 pixels make 3200. The product
// is taken in 64 bits, so a large terrain cannot overflow int.
std::string refusalOfSize(core::CellRectangle shown, int side)
{
    std::string refusal;
    if (!pictureFits(std::int64_t(shown.right - shown.left + 1) * side, std::int64_t(shown.bottom - shown.top + 1) * side, refusal))
        return refusal;
    return {};
}

} // namespace

std::string writeChangePicture(const core::TerrainMap& terrain, const std::string& terrainPath, const DiffMarks& marks,
    core::CellRectangle shown, const PictureSources& sources, CommandInputs& inputs, const std::string& path)
{
    if (const std::string refusal = refusalOfSize(shown, sources.side); !refusal.empty())
        return path + ": " + refusal;
    ScaledTextures textures(sources.gameFolder, sources.side, inputs);
    // Loaded beforehand, as the tile lookup given to DiffPicture returns a reference and has no
    // way to report a failure.
    for (int y = shown.top; y <= shown.bottom; ++y)
        for (int x = shown.left; x <= shown.right; ++x)
            if (std::string error; !textures.load(terrain.cells(x, y), error))
                return error;
    textures.tellDrawnBlack(terrainPath);
    // The cast keeps the key within the 65536 entries DiffPicture indexes by it: a cell of -1
    // gives 65535, not 4294967295.
    const DiffPicture picture(
        marks, shown, sources.side, [&](int x, int y) { return std::uint16_t(terrain.cells(x, y)); },
        [&](int x, int y) -> const core::Picture& { return textures[terrain.cells(x, y)]; });
    return writeShown(picture, path, inputs);
}

std::string writeChangePicture(const MAP& map, const DiffMarks& marks, core::CellRectangle shown, const PictureSources& sources,
    CommandInputs& inputs, const std::string& path)
{
    if (const std::string refusal = refusalOfSize(shown, sources.side); !refusal.empty())
        return path + ": " + refusal;
    std::string error;
    const core::Picture palette = loadBitmap(sources.palette, error);
    if (palette.isNull())
        return error + " (--palette names the palette the map's codes are drawn with)";
    inputs.add(sources.palette, "the palette picture");
    const std::vector<core::Picture> blocks = paletteBlocks(palette, sources.side);
    // Items lie row by row: with 20 columns, cell (3, 2) is item 2 * 20 + 3 = 43. The block index
    // is also the key, so cells of one block share their drawn variants.
    const auto blockAt = [&](int x, int y) { return std::uint32_t(paletteBlockIndex(map.Item(std::int16_t(y * map.Cols() + x))->Image())); };
    const DiffPicture picture(marks, shown, sources.side, blockAt, [&](int x, int y) -> const core::Picture& { return blocks[blockAt(x, y)]; });
    return writeShown(picture, path, inputs);
}
