/*
 * Runs the bucket fill on a small map held by a fake host and compares the map's text afterwards.
 * A press carries a cell index, counted along the rows, and optionally a button and modifiers; the
 * host supplies the code to paint, or a set to pick from, and counts the undo steps. The tests
 * cover the area filled, presses that must leave the map alone, and random picks that must survive
 * undo and redo.
 */
#include "fakemaptoolhost.h"
#include "tools/bucketfilltool.h"

namespace {

// 5 × 4 cells of three codes. The region of cell 0 touches cell (3, 1) only at a
// corner; cells (3, 0), (4, 0), (3, 1) and (4, 2), (4, 3) are "00" cut off from it.
const std::string map5x4 = "5\r\n4\r\n"
                           "0000110000\r\n"
                           "0011110022\r\n"
                           "0000001100\r\n"
                           "2200111100\r\n";

TEST(BucketFillTool, FillsTheRegionOfTheClickedCodeOrWithShiftEveryCellOfIt)
{
    struct Case {
        const char* what;
        CellEvent click;
        std::string after;
    };
    // From cell 0 the fill passes through shared sides to 1, 5, 10, 11, 12 and 16. With Shift it
    // takes all twelve "00" cells, joined or not.
    const Case cases[] = {
        {"the region of cell 0", at(0), "5\r\n4\r\n"
                                        "A3A3110000\r\n"
                                        "A311110022\r\n"
                                        "A3A3A31100\r\n"
                                        "22A3111100\r\n"},
        {"a region at the corner", at(19), "5\r\n4\r\n"
                                           "0000110000\r\n"
                                           "0011110022\r\n"
                                           "00000011A3\r\n"
                                           "22001111A3\r\n"},
        {"a region of one cell", at(9), "5\r\n4\r\n"
                                        "0000110000\r\n"
                                        "00111100A3\r\n"
                                        "0000001100\r\n"
                                        "2200111100\r\n"},
        {"every cell of the code", at(0, Qt::LeftButton, Qt::ShiftModifier), "5\r\n4\r\n"
                                                                            "A3A311A3A3\r\n"
                                                                            "A31111A322\r\n"
                                                                            "A3A3A311A3\r\n"
                                                                            "22A31111A3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host for each case gives the fill an unpainted map and a step count that starts at
        // 0.
        FakeMapToolHost host(map5x4);
        host.current = "A3";
        BucketFillTool(host).press(c.click);
        EXPECT_EQ(host.steps(), 1);
        expectUndoRedo(host, map5x4, c.after);
    }
}

TEST(BucketFillTool, MakesNoStepWhenNothingWouldChange)
{
    FakeMapToolHost host(map5x4);
    BucketFillTool bucket(host);
    host.current = "11";
    // Cell 2 already holds "11", so neither the plain nor the Shift fill has a cell to change.
    bucket.press(at(2));
    bucket.press(at(2, Qt::LeftButton, Qt::ShiftModifier));
    host.current = "A3";
    bucket.press(at(0, Qt::RightButton));
    bucket.press(at(20)); // past the map
    EXPECT_EQ(host.steps(), 0);
    EXPECT_EQ(host.bytes(), map5x4);
}

TEST(BucketFillTool, PaintsEachCellOfTheRegionWithAPickInRandomMode)
{
    FakeMapToolHost host(map5x4);
    // Neither code occurs in the map, so a painted cell can be told from an untouched one.
    host.random.toggle("A3");
    host.random.toggle("F0");
    host.random.setOn(true);
    BucketFillTool(host).press(at(0));
    // The test can't foretell the picks, so the painted text itself serves as what redo must bring
    // back.
    const std::string after = host.bytes();
    // Only the region's cells changed, each to a block of the set.
    for (int cell = 0; cell < 20; ++cell) {
        const std::string code = host.document().map()->Item(std::int16_t(cell))->Image();
        const bool inRegion = cell == 0 || cell == 1 || cell == 5 || cell == 10 || cell == 11 || cell == 12 || cell == 16;
        if (inRegion)
            EXPECT_TRUE(code == "A3" || code == "F0") << "cell " << cell << ": " << code;
        else
            EXPECT_TRUE(code != "A3" && code != "F0") << "cell " << cell << ": " << code;
    }
    EXPECT_EQ(host.steps(), 1);
    expectUndoRedo(host, map5x4, after);
}

} // namespace
