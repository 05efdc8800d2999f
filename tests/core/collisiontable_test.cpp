/*
 * Compares the bytes of a formatted collision table with a table built by hand here, for no marks,
 * some marks, too many and too few, and then reads a formatted table back into marks.
 */
#include "collisiontable.h"

#include <gtest/gtest.h>

namespace {

// The table file for the entries given as "0"/"1" characters.
std::string table(const std::string& entries)
{
    std::string bytes = " 176 \r\n";
    for (const char entry : entries)
        bytes += std::string(1, entry) + "\r\n";
    return bytes;
}

TEST(CollisionTable, HoldsTheCountAndOneLinePerTexture)
{
    const std::string nothingMarked = core::formatCollisionTable(std::vector<bool>(176));
    // The count line takes 7 bytes and each of the 176 entries takes 3, a digit and CR LF: 7 + 176
    // * 3 = 535.
    EXPECT_EQ(nothingMarked.size(), 535u);
    EXPECT_EQ(nothingMarked, table(std::string(176, '0')));
}

TEST(CollisionTable, WritesTheMarksAtTheirEntries)
{
    std::vector<bool> marks(176);
    marks[0] = marks[17] = true;
    const std::string bytes = core::formatCollisionTable(marks);
    ASSERT_EQ(bytes.size(), 535u);
    // Entry n has its digit at byte 7 + 3 * n, so entries 0 and 17 are at bytes 7 and 58.
    for (std::size_t offset = 7; offset < bytes.size(); offset += 3)
        EXPECT_EQ(bytes[offset], offset == 7 || offset == 58 ? '1' : '0') << "byte " << offset;
}

TEST(CollisionTable, IgnoresMarksBeyondTheTableAndCountsMissingOnesAsUnmarked)
{
    // 192 marks are 16 more than the table holds; the surplus must not lengthen the file.
    std::vector<bool> allCells(192, true);
    EXPECT_EQ(core::formatCollisionTable(allCells), table(std::string(176, '1')));

    const std::vector<bool> firstTwo = {true, true};
    EXPECT_EQ(core::formatCollisionTable(firstTwo), table("11" + std::string(174, '0')));
    EXPECT_EQ(core::formatCollisionTable({}), table(std::string(176, '0')));
}

TEST(CollisionTable, ReadsBackTheMarksItWrites)
{
    std::vector<bool> marks(176);
    marks[0] = marks[17] = marks[175] = true;
    EXPECT_EQ(core::collisionMarks(core::formatCollisionTable(marks)), marks);
}

} // namespace
