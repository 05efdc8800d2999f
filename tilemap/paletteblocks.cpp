/*
 * Cuts block pictures on demand: ofCode turns a code into a column and row, and block serves the
 * picture from its slot or draws it there first.
 */
#include "paletteblocks.h"

#include "tilecode.h"

#include <QPainter>

void PaletteBlocks::setPalette(const QImage& palette)
{
    palette_ = palette;
    // A null image marks a slot as not yet cut.
    blocks_.fill(QImage());
}

const QImage& PaletteBlocks::block(int col, int row) const
{
    const bool kept = col >= 0 && row >= 0 && col < paletteBlocksPerSide && row < paletteBlocksPerSide;
    // Slots run column by column, so block (10, 3) uses slot 10 × 16 + 3 = 163.
    QImage& slot = kept ? blocks_[std::size_t(col * paletteBlocksPerSide + row)] : beyond_;
    if (kept && !slot.isNull())
        return slot;
    ++cuts_;
    slot = QImage(side, side, QImage::Format_RGB32);
    slot.fill(background());
    QPainter painter(&slot);
    painter.drawImage(QPoint(0, 0), palette_, QRect(col * paletteBlockSide, row * paletteBlockSide, side, side));
    return slot;
}

const QImage& PaletteBlocks::ofCode(std::string_view code) const
{
    const PaletteBlock at = blockOfCode(code);
    return block(at.col, at.row);
}
