/*
 * Keeps a picture whose pixels are the means of blocks of cells. The block bounds that shrink
 * stores in columns_ and rows_ tell update which pixels a changed rectangle touches, so shrink
 * must come first and the picture's size must stay the same. The cells are not kept: each call
 * passes them anew.
 */
#include "shrunkpicture.h"

#include "meancolour.h"

#include <algorithm>

namespace core {

namespace {

// The first cell on each pixel of a row of `cells`, then `cells`.
std::vector<int> firstCells(int cells, const OverviewScale& scale)
{
    std::vector<int> first;
    const int pixels = scale.pixels(cells);
    first.reserve(std::size_t(pixels) + 1);
    for (int pixel = 0; pixel < pixels; ++pixel)
        first.push_back(scale.firstCellFrom(pixel));
    // Gives the last pixel an end too: pixel p covers the cells from first[p] up to but not
    // including first[p + 1].
    first.push_back(cells);
    return first;
}

// The pixel that holds a cell.
int pixelOf(const std::vector<int>& first, int cell)
{
    // With first {0, 3, 6, 8}, cell 4 finds the 6 at index 2, hence pixel 1.
    return int(std::upper_bound(first.begin(), first.end() - 1, cell) - first.begin()) - 1;
}

} // namespace

void ShrunkPicture::shrink(const std::uint32_t* cells, int width, int height, OverviewScale scale)
{
    cellsWidth_ = width;
    columns_ = firstCells(width, scale);
    rows_ = firstCells(height, scale);
    pixels_.resize(std::size_t(this->width()) * std::size_t(this->height()));
    for (int y = 0; y < this->height(); ++y)
        for (int x = 0; x < this->width(); ++x)
            shrinkPixel(cells, x, y);
}

TerrainEdit::Rectangle ShrunkPicture::update(const std::uint32_t* cells, const TerrainEdit::Rectangle& changed)
{
    // Clipped to the picture; before the first shrink both bounds are {0}, so nothing remains to
    // update.
    const int right = std::min(changed.left + changed.width, columns_.back());
    const int bottom = std::min(changed.top + changed.height, rows_.back());
    const int left = std::max(changed.left, 0);
    const int top = std::max(changed.top, 0);
    if (left >= right || top >= bottom)
        return {};
    const int firstX = pixelOf(columns_, left);
    const int lastX = pixelOf(columns_, right - 1);
    const int firstY = pixelOf(rows_, top);
    const int lastY = pixelOf(rows_, bottom - 1);
    for (int y = firstY; y <= lastY; ++y)
        for (int x = firstX; x <= lastX; ++x)
            shrinkPixel(cells, x, y);
    return {firstX, firstY, lastX - firstX + 1, lastY - firstY + 1};
}

void ShrunkPicture::shrinkPixel(const std::uint32_t* cells, int x, int y)
{
    ColourSum sum;
    // The whole block is summed again, unchanged cells included, since only its mean was stored.
    for (int row = rows_[std::size_t(y)]; row < rows_[std::size_t(y) + 1]; ++row) {
        const std::uint32_t* cell = cells + std::size_t(row) * std::size_t(cellsWidth_);
        for (int column = columns_[std::size_t(x)]; column < columns_[std::size_t(x) + 1]; ++column)
            sum.add(cell[column]);
    }
    pixels_[std::size_t(y) * std::size_t(width()) + std::size_t(x)] = sum.mean();
}

} // namespace core
