#pragma once

#include <cstdint>

class CellGrid;
class MapView;

// The rectangle that "Fill Selection With" fills, drawn with right clicks on the view:
// a first click sets a corner, moves stretch the outline from it, a second click
// commits both corners. Any other press hides the outline and leaves the rectangle.
class MapSelection {
public:
    explicit MapSelection(MapView& view);

    // A right press on a view cell: the first corner, or the second, which commits.
    void setCorner(int index);
    // The pointer over a view cell: the outline follows it while a rectangle is drawn.
    void stretchTo(int index);
    void hideOutline();

    // True while a rectangle is being drawn, between its first and second right click.
    bool cadre() const { return cadre_; }
    std::int16_t selStartCol() const { return selStartCol_; }
    std::int16_t selStartRow() const { return selStartRow_; }
    std::int16_t selEndCol() const { return selEndCol_; }
    std::int16_t selEndRow() const { return selEndRow_; }
    // The first corner's cell; once committed, the rectangle's top-left and bottom-right
    // cells. Wider than a cell index, so that corners left over from a larger map cannot
    // overflow.
    int selStartIndex() const { return selStartIndex_; }
    int selEndIndex() const { return selEndIndex_; }

private:
    void placeOutline(int topLeft, int bottomRight, bool visible);

    MapView& view_;
    bool cadre_ = false;
    std::int16_t selStartCol_ = 0;
    std::int16_t selStartRow_ = 0;
    std::int16_t selEndCol_ = 0;
    std::int16_t selEndRow_ = 0;
    int selStartIndex_ = 0;
    int selEndIndex_ = 0;
};
