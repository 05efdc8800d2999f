/*
 * Copies a rectangle's codes row by row, the order codeAt indexes, so later map edits leave the
 * stamp as taken.
 */
#include "mapstamp.h"

MapStamp::MapStamp(const MAP& map, const CellRect& rect)
    : width_(rect.width)
    , height_(rect.height)
{
    codes_.reserve(std::size_t(rect.cellCount()));
    for (int row = rect.top; row < rect.top + rect.height; ++row)
        for (int col = rect.left; col < rect.left + rect.width; ++col)
            codes_.push_back(map.Item(std::int16_t(row * map.Cols() + col))->Image());
}
