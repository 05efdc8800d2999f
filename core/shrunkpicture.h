#pragma once

#include "overviewscale.h"
#include "terrainedit.h"

#include <cstdint>
#include <vector>

namespace core {

// A picture of one pixel a cell shrunk below that scale: each pixel the mean colour of
// the cells on it, so that a row of one texture between others still tints its pixels.
class ShrunkPicture {
public:
    // Shrinks a picture of `width` × `height` cells, rows top to bottom.
    void shrink(const std::uint32_t* cells, int width, int height, OverviewScale scale);
    // Shrinks again the pixels over a rectangle of changed cells of the same picture;
    // returns those pixels.
    TerrainEdit::Rectangle update(const std::uint32_t* cells, const TerrainEdit::Rectangle& changed);

    int width() const { return int(columns_.size()) - 1; }
    int height() const { return int(rows_.size()) - 1; }
    std::uint32_t pixel(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width()) + std::size_t(x)]; }
    // Rows top to bottom, `width()` pixels each.
    const std::uint32_t* pixels() const { return pixels_.data(); }

private:
    void shrinkPixel(const std::uint32_t* cells, int x, int y);

    int cellsWidth_ = 0;
    // The first cell column on each pixel column, then the cells' width; rows alike.
    std::vector<int> columns_ = {0};
    std::vector<int> rows_ = {0};
    std::vector<std::uint32_t> pixels_;
};

} // namespace core
