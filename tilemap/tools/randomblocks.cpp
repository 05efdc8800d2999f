/*
 * Keeps a set of codes and turns a list of cells into an edit, using random picks or the one code
 * given. The picker is built at the first random paint after the set changes and then carries on
 * from edit to edit, so its sequence does not restart with each one.
 */
#include "randomblocks.h"

#include "tilecode.h"

#include <algorithm>

RandomBlocks::RandomBlocks(std::uint64_t seed)
    : seed_(seed)
{
}

void RandomBlocks::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    emit changed();
}

bool RandomBlocks::toggle(const std::string& code)
{
    const auto found = std::find(codes_.begin(), codes_.end(), code);
    const bool added = found == codes_.end();
    if (added)
        codes_.push_back(code);
    else
        codes_.erase(found);
    // The picker was built from the former set; the next one starts again from the same seed.
    pick_.reset();
    emit changed();
    return added;
}

std::vector<QRect> RandomBlocks::paletteFrames() const
{
    std::vector<QRect> frames;
    for (const std::string& code : codes_) {
        const PaletteBlock block = blockOfCode(code);
        frames.emplace_back(block.col * paletteBlockSide, block.row * paletteBlockSide, paletteBlockSide, paletteBlockSide);
    }
    return frames;
}

std::optional<MapEdit> RandomBlocks::paintEdit(const MAP& map, CellSet cells, std::string_view code)
{
    std::optional<MapEdit> edit;
    if (on_ && !codes_.empty()) {
        if (!pick_)
            pick_.emplace(codes_, seed_);
        CodeList codes;
        codes.reserve(cells.size());
        // The nth pick goes with the nth cell, so there must be as many codes as cells.
        for (int n = 0; n < cells.size(); ++n)
            codes.add(pick_->next());
        edit = MapEdit::paintEach(map, std::move(cells), std::move(codes));
    } else {
        edit = MapEdit::paint(map, std::move(cells), code);
    }
    if (edit->changesNothing())
        edit.reset();
    return edit;
}

void toggleRandomBlock(RandomBlocks& blocks, QPoint pixel)
{
    // Integer division rounds towards zero, so pixel -5 would otherwise count as block 0.
    if (pixel.x() < 0 || pixel.y() < 0)
        return;
    const int col = pixel.x() / paletteBlockSide;
    const int row = pixel.y() / paletteBlockSide;
    if (col < paletteBlocksPerSide && row < paletteBlocksPerSide)
        blocks.toggle(tileCode(col, row));
}
