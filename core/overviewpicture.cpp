/*
 * Keeps a pixel buffer in step with a terrain, through a table of colours filled as textures are
 * first met. draw() sets the size and fills every pixel; update() redraws an edit's cells through
 * updateCell() and falls back to draw() when the size no longer matches.
 */
#include "overviewpicture.h"

#include "meancolour.h"

#include <algorithm>
#include <utility>

namespace core {

OverviewPicture::OverviewPicture(ColourSource colourOf)
    : source_(std::move(colourOf))
{
}

std::uint32_t OverviewPicture::colourOf(std::int16_t texture)
{
    // The shift makes every texture number a valid index: -32768 gives 0 and 32767 gives 65535.
    std::uint32_t& colour = colours_[std::size_t(texture + 32768)];
    if (colour == 0)
        colour = source_(texture) | opaqueBlack;
    return colour;
}

void OverviewPicture::draw(const TerrainMap& terrain)
{
    width_ = std::clamp(terrain.width, 0, TerrainGrid::side);
    height_ = std::clamp(terrain.height, 0, TerrainGrid::side);
    pixels_.resize(std::size_t(width_) * std::size_t(height_));
    std::uint32_t* to = pixels_.data();
    for (int y = 0; y < height_; ++y) {
        const std::int16_t* row = terrain.cells.row(y);
        for (int x = 0; x < width_; ++x)
            *to++ = colourOf(row[x]);
    }
}

TerrainEdit::Rectangle OverviewPicture::update(const TerrainMap& terrain, const TerrainEdit& edit)
{
    if (edit.changesSize() || terrain.width != width_ || terrain.height != height_) {
        draw(terrain);
        return {0, 0, width_, height_};
    }
    // The bounds start inside out, so that an edit with no cell in the picture returns an empty
    // rectangle. Right and bottom are exclusive: cells (2, 3) and (5, 4) give {2, 3, 4, 2}.
    int left = width_;
    int top = height_;
    int right = 0;
    int bottom = 0;
    edit.forEachCell([&](int x, int y) {
        if (!updateCell(terrain, x, y))
            return;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
    });
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

bool OverviewPicture::updateCell(const TerrainMap& terrain, int x, int y)
{
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        return false;
    pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = colourOf(terrain.cells(x, y));
    return true;
}

void OverviewPicture::forgetColours()
{
    // Pixels already drawn keep their old colours until they are drawn again.
    std::fill(colours_.begin(), colours_.end(), 0);
}

} // namespace core
