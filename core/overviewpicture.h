#pragma once

#include "terrainedit.h"
#include "terrainmap.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace core {

// The overview of a terrain: one pixel a cell of its rectangle (as far as it lies in
// the grid), in the mean colour of the cell's texture. Each texture's colour is asked
// of the colour source once and kept until the colours are forgotten, so that an edit
// redraws only its cells, with no picture read.
class OverviewPicture {
public:
    // The colour of a texture number, opaque: black where the texture has no picture.
    using ColourSource = std::function<std::uint32_t(std::int16_t texture)>;

    explicit OverviewPicture(ColourSource colourOf);

    // Draws the whole terrain again.
    void draw(const TerrainMap& terrain);
    // Draws again the cells that `edit` changed, or the whole terrain when it changed the
    // size; returns the rectangle of pixels drawn.
    TerrainEdit::Rectangle update(const TerrainMap& terrain, const TerrainEdit& edit);
    // Draws one cell again; false when it lies outside the picture.
    bool updateCell(const TerrainMap& terrain, int x, int y);
    // The textures' pictures changed: every colour is asked for again at the next drawing.
    void forgetColours();

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t pixel(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    // Rows top to bottom, `width()` pixels each.
    const std::uint32_t* pixels() const { return pixels_.data(); }

private:
    std::uint32_t colourOf(std::int16_t texture);

    ColourSource source_;
    // By texture number + 32768; 0 for a colour not asked yet (every colour kept is opaque).
    std::vector<std::uint32_t> colours_ = std::vector<std::uint32_t>(65536, 0);
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

} // namespace core
