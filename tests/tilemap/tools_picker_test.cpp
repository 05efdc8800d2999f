/*
 * Checks that the picker reports the code of a left-pressed cell to its host and leaves the map
 * and its undo steps untouched.
 */
#include "fakemaptoolhost.h"
#include "tools/pickertool.h"

namespace {

// 3 × 2 cells, the last row line short: its last cell holds "7".
const std::string map3x2 = "3\r\n2\r\n00A3F0\r\n01117\r\n";

TEST(PickerTool, TakesTheCodeUnderALeftPressAndChangesNothing)
{
    FakeMapToolHost host(map3x2);
    PickerTool picker(host);
    struct Case {
        CellEvent event;
        std::string picked;
    };
    const Case cases[] = {
        {at(1), "A3"},
        {at(5), "7"},
        {at(4, Qt::LeftButton, Qt::AltModifier), "11"},
        {at(2, Qt::RightButton), ""},
        {at(6), ""}, // past the map
    };
    for (const Case& c : cases) {
        // One host serves all cases, so a code left from an earlier press would hide that this one
        // picked nothing.
        host.picked.clear();
        picker.press(c.event);
        EXPECT_EQ(host.picked, c.picked) << "cell " << c.event.index;
    }
    EXPECT_EQ(host.bytes(), map3x2);
    EXPECT_EQ(host.steps(), 0);
}

} // namespace
