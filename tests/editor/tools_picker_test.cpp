/*
 * Checks that a left press of the picking tool gives the host the texture under the pointer once,
 * and that it never modifies the document.
 */
#include "faketoolhost.h"
#include "pickingtool.h"

#include <gtest/gtest.h>

namespace {

TEST(PickingTool, PicksTheTextureUnderThePointerWhereTheViewShowsOne)
{
    struct Case {
        const char* name;
        int index;
        Qt::MouseButton button;
        std::vector<std::int16_t> picked;
    };
    // Serves only to compute view indices for the table; each case works on its own host.
    FakeToolHost probe(4, 3);
    const std::vector<Case> cases = {
        {"a cell of the terrain", probe.viewIndex(2, 1), Qt::LeftButton, {9}},
        {"a cell beyond the terrain's width", probe.viewIndex(5, 0), Qt::LeftButton, {}},
        {"no view cell", -1, Qt::LeftButton, {}},
        {"the right button", probe.viewIndex(2, 1), Qt::RightButton, {}},
    };
    for (const Case& c : cases) {
        FakeToolHost host(4, 3);
        host.document().model().cells(2, 1) = 9;
        // This cell has a texture but lies beyond the width of 4, so nothing may be picked from
        // it.
        host.document().model().cells(5, 0) = 7;
        PickingTool picker(host);
        const CellEvent event{c.index, c.button, Qt::AltModifier};
        picker.press(event);
        // The drag moves to the next cell, so picking while dragging would add a second entry. For
        // index -1 it moves onto cell 0.
        picker.drag({c.index + 1, c.button, Qt::AltModifier});
        picker.release(event);
        EXPECT_EQ(host.picked, c.picked) << c.name << ": framed in the palette once, or never";
        EXPECT_FALSE(host.document().isModified()) << c.name;
    }
}

} // namespace
