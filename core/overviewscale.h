#pragma once

namespace core {

// How an overview's cells lie on its pixels at a scale: cell c starts at pixel
// floor(c × scale). Below one pixel a cell, the cells that start on a pixel share it;
// above, a cell takes the pixels up to where the next one starts.
class OverviewScale {
public:
    explicit OverviewScale(double pixelsPerCell = 1);

    double pixelsPerCell() const { return pixelsPerCell_; }
    bool shrinks() const { return pixelsPerCell_ < 1; }

    int firstPixel(int cell) const;
    // Below one pixel a cell, the pixel it starts on.
    int lastPixel(int cell) const;
    // Pixels across a row of `cells` cells.
    int pixels(int cells) const { return cells > 0 ? lastPixel(cells - 1) + 1 : 0; }
    // The first cell that starts on `pixel` or after it.
    int firstCellFrom(int pixel) const;
    // The cell under a pixel, of a row of `cells`: the middle one where several share it,
    // the nearest where the pixel lies beyond the row.
    int cellAt(int pixel, int cells) const;

private:
    double pixelsPerCell_;
};

} // namespace core
