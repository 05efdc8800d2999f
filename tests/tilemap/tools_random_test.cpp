/*
 * Tests the set of blocks from which random painting picks its codes: choosing blocks by palette
 * position, and building map edits from the picks. An edit lists the new codes without altering
 * the map, so the paint cases can share one map of "00" cells. Seeded generators make the picks
 * repeatable.
 */
#include "fakemaptoolhost.h"
#include "mapfile.h"

#include <set>

namespace {

std::vector<std::string> codesAfter(const MapEdit& edit)
{
    std::vector<std::string> codes;
    for (int n = 0; n < edit.cellsAfter().size(); ++n)
        codes.emplace_back(edit.codeAfter(n));
    return codes;
}

TEST(RandomBlocks, ACtrlClickOnThePaletteTogglesTheBlockUnderIt)
{
    RandomBlocks blocks(1);
    int changes = 0;
    QObject::connect(&blocks, &RandomBlocks::changed, [&] { ++changes; });
    toggleRandomBlock(blocks, {5, 5});
    // Pixel (40, 70) lies in column 40 / 32 = 1 and row 70 / 32 = 2: code "12", column digit
    // first.
    toggleRandomBlock(blocks, {40, 70});
    toggleRandomBlock(blocks, {16 * 32 + 1, 0}); // past the sixteenth column: no code
    // In C++ -1 / 32 is 0, so a negative position must be turned away before dividing, or it would
    // toggle "00".
    toggleRandomBlock(blocks, {0, -1});
    EXPECT_EQ(blocks.codes(), std::vector<std::string>({"00", "12"}));
    EXPECT_EQ(blocks.paletteFrames(), std::vector<QRect>({{0, 0, 32, 32}, {32, 64, 32, 32}}));
    toggleRandomBlock(blocks, {31, 31});
    EXPECT_EQ(blocks.codes(), std::vector<std::string>({"12"}));
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(blocks.isOn()) << "choosing blocks leaves the mode as it is";
}

TEST(RandomBlocks, PaintsEachCellWithAPickWhileOnAndWithTheCodeOtherwise)
{
    const std::string row = std::string(16, '0') + "\r\n";
    const std::shared_ptr<MAP> map = parseMap("8\r\n4\r\n" + row + row + row + row).map;
    const CellSet all = CellSet::rectangle(8, {0, 0, 8, 4});
    RandomBlocks blocks(7);
    blocks.toggle("A3");
    EXPECT_EQ(codesAfter(*blocks.paintEdit(*map, all, "F0")), std::vector<std::string>(32, "F0")) << "off";
    EXPECT_FALSE(blocks.paintEdit(*map, all, "00")) << "a paint that changes nothing";

    blocks.setOn(true);
    blocks.toggle("F0");
    blocks.toggle("11");
    const std::vector<std::string> picks = codesAfter(*blocks.paintEdit(*map, all, "00"));
    // The two paints made while `blocks` was off must not have used up random numbers, or the
    // sequences would differ here.
    RandomBlocks again(7);
    for (const char* code : {"A3", "F0", "11"})
        again.toggle(code);
    again.setOn(true);
    EXPECT_EQ(codesAfter(*again.paintEdit(*map, all, "00")), picks) << "the same seed gives the same picks";
    // With few cells a code could go unpicked; 32 cells under seed 7 bring up all three.
    EXPECT_EQ(std::set<std::string>(picks.begin(), picks.end()), std::set<std::string>({"A3", "F0", "11"}));

    RandomBlocks one(3);
    one.toggle("00");
    one.setOn(true);
    EXPECT_FALSE(one.paintEdit(*map, all, "F0")) << "every pick is the code the cells hold";
    one.toggle("00");
    EXPECT_EQ(codesAfter(*one.paintEdit(*map, all, "F0")), std::vector<std::string>(32, "F0")) << "on with no block";
}

} // namespace
