#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The collision table has one entry per texture of the standard set.
inline constexpr int collisionTableEntries = 176;

// The collision table file that the game reads: the entry count, then "1" for a texture
// whose cells cannot be walked through and "0" for the others, one entry to a line.
// Marks beyond the table are ignored and missing ones count as "0".
std::string formatCollisionTable(const std::vector<bool>& marks);

// The marks of a table that checkCollisionTable accepts, texture 0's first.
std::vector<bool> collisionMarks(std::string_view bytes);

} // namespace core
