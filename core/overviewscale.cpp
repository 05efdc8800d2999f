#include "overviewscale.h"

#include <algorithm>
#include <cmath>

namespace core {

OverviewScale::OverviewScale(double pixelsPerCell)
    : pixelsPerCell_(pixelsPerCell)
{
}

int OverviewScale::firstPixel(int cell) const
{
    return int(std::floor(cell * pixelsPerCell_));
}

int OverviewScale::lastPixel(int cell) const
{
    return std::max(firstPixel(cell), firstPixel(cell + 1) - 1);
}

int OverviewScale::firstCellFrom(int pixel) const
{
    // The division comes within a cell of the answer; the steps make it exact, as
    // firstPixel rounds.
    int cell = int(std::ceil(pixel / pixelsPerCell_));
    while (firstPixel(cell - 1) >= pixel)
        --cell;
    while (firstPixel(cell) < pixel)
        ++cell;
    return cell;
}

int OverviewScale::cellAt(int pixel, int cells) const
{
    const int first = firstCellFrom(pixel);
    const int next = firstCellFrom(pixel + 1);
    // No cell starts on a pixel inside a wider cell: it belongs to the one before.
    const int cell = first == next ? first - 1 : first + (next - 1 - first) / 2;
    return std::clamp(cell, 0, std::max(cells - 1, 0));
}

} // namespace core
