/*
 * Stores a map's cells as shared tiles in one array, which does not exist until CreateArray makes
 * it; slotArray guards each access and throws before then. Slots are filled in order by AddItem,
 * whose counter only CreateArray resets, by index through setItem, or together by ClearArray.
 */
#include "map.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace {

std::out_of_range subscriptOutOfRange(int index)
{
    return std::out_of_range("map slot " + std::to_string(index) + " is out of range");
}

} // namespace

std::vector<std::shared_ptr<Tile>>& MAP::slotArray()
{
    if (!items_)
        throw std::out_of_range("the map has no slots yet");
    return *items_;
}

const std::vector<std::shared_ptr<Tile>>& MAP::slotArray() const
{
    if (!items_)
        throw std::out_of_range("the map has no slots yet");
    return *items_;
}

void MAP::AddItem(std::string I1, std::int16_t)
{
    auto& items = slotArray();
    // The negative test matters for a full-sized map: after slot 32,767 the 16-bit counter wraps
    // to −32,768.
    if (nextSlot_ < 0 || std::size_t(nextSlot_) >= items.size())
        throw subscriptOutOfRange(nextSlot_);
    auto tile = std::make_shared<Tile>();
    tile->setImage(std::move(I1));
    items[std::size_t(nextSlot_)] = std::move(tile);
    ++nextSlot_;
}

void MAP::CreateArray(std::int16_t row, std::int16_t col)
{
    // Multiplied as int, so the product itself cannot overflow: 200 × 200 = 40,000 is seen to
    // exceed 32,767 and refused.
    const int product = int(row) * int(col);
    if (product > std::numeric_limits<std::int16_t>::max() || product < std::numeric_limits<std::int16_t>::min())
        throw std::overflow_error(std::to_string(row) + " × " + std::to_string(col) + " cells are more than a map holds");
    if (product < 0)
        throw std::out_of_range("a map cannot have " + std::to_string(product) + " cells");
    items_.emplace(std::size_t(product) + 1);
    rowCount_ = row;
    colCount_ = col;
    nextSlot_ = 0;
}

void MAP::setItem(std::int16_t Index, std::shared_ptr<Tile> vData)
{
    auto& items = slotArray();
    if (Index < 0 || std::size_t(Index) >= items.size())
        throw subscriptOutOfRange(Index);
    items[std::size_t(Index)] = std::move(vData);
}

std::shared_ptr<Tile> MAP::Item(std::int16_t Index) const
{
    const auto& items = slotArray();
    if (Index < 0)
        throw subscriptOutOfRange(Index);
    // Reading is laxer than writing: with 401 slots, Item(401) gives null while setItem(401, …)
    // throws.
    if (std::size_t(Index) >= items.size())
        return nullptr;
    return items[std::size_t(Index)];
}

void MAP::ClearArray()
{
    // Each slot gets a tile of its own, so changing one cell's tile leaves the others alone.
    for (auto& slot : slotArray())
        slot = std::make_shared<Tile>();
}
