#pragma once

#include "tile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The grid of a tile map: one shared Tile per cell, row by row, plus one extra slot
// past the last cell. Sizes and indices are 16-bit, so a map holds at most 32,767
// cells. Misuse throws: std::overflow_error for a size product beyond 16 bits,
// std::out_of_range for a slot outside the array or an array never created.
class MAP {
public:
    std::int16_t Cols() const { return colCount_; }
    std::int16_t Rows() const { return rowCount_; }

    // Fills the next slot with a new tile holding `I1`. The second argument is unused;
    // the file reader passes the column count.
    void AddItem(std::string I1, std::int16_t MovementFactor);

    // Replaces the slots by row × col + 1 empty ones. On failure nothing changes.
    void CreateArray(std::int16_t row, std::int16_t col);

    void setItem(std::int16_t Index, std::shared_ptr<Tile> vData);
    // The tile in slot `Index`; null for an empty slot or an index past the last slot.
    std::shared_ptr<Tile> Item(std::int16_t Index) const;

    // Puts a new "00" tile in every slot, the extra one included.
    void ClearArray();

    // The number of slots: row × col + 1, or 0 before CreateArray.
    int slotCount() const { return items_ ? int(items_->size()) : 0; }

private:
    std::vector<std::shared_ptr<Tile>>& slotArray();
    const std::vector<std::shared_ptr<Tile>>& slotArray() const;

    std::optional<std::vector<std::shared_ptr<Tile>>> items_;
    std::int16_t nextSlot_ = 0;
    std::int16_t rowCount_ = 0;
    std::int16_t colCount_ = 0;
};
