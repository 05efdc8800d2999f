#include "paletteblocks.h"

#include "output.h"

#include "tilecode.h"
#include "tilesetcut.h"

namespace {

// The part of a block beyond the palette picture, as the editor shows it.
constexpr std::uint32_t beyondThePalette = 0xFFF0F0F0u;

} // namespace

std::vector<core::Picture> paletteBlocks(const core::Picture& palette, int side)
{
    std::vector<core::Picture> blocks;
    for (int row = 0; row < paletteBlocksPerSide; ++row)
        for (int col = 0; col < paletteBlocksPerSide; ++col)
            blocks.push_back(scaledTo(core::cutTile(palette, col, row, beyondThePalette), side));
    return blocks;
}

int paletteBlockIndex(std::string_view code)
{
    const PaletteBlock block = blockOfCode(code);
    return block.row * paletteBlocksPerSide + block.col;
}
