#include "stampgrid.h"

#include <stdexcept>

namespace core {
namespace {

// Rounds towards minus infinity, so that the places left of and above the origin are
// as wide as those after it.
std::int64_t floorDivide(std::int64_t a, std::int64_t b)
{
    const std::int64_t quotient = a / b;
    return a % b != 0 && (a < 0) != (b < 0) ? quotient - 1 : quotient;
}

} // namespace

StampGrid::StampGrid(std::int32_t originX, std::int32_t originY, std::int32_t stampWidth, std::int32_t stampHeight)
    : originX_(originX)
    , originY_(originY)
    , stampWidth_(stampWidth)
    , stampHeight_(stampHeight)
{
    if (stampWidth < 1 || stampHeight < 1)
        throw std::invalid_argument("a stamp is at least one cell wide and high");
}

std::optional<std::pair<std::int32_t, std::int32_t>> StampGrid::placeAt(std::int32_t x, std::int32_t y)
{
    const std::int64_t column = floorDivide(x - originX_, stampWidth_);
    const std::int64_t row = floorDivide(y - originY_, stampHeight_);
    if (!stamped_.emplace(column, row).second)
        return std::nullopt;
    return std::pair{std::int32_t(originX_ + column * stampWidth_), std::int32_t(originY_ + row * stampHeight_)};
}

} // namespace core
