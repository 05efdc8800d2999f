#include "faketoolhost.h"
#include "pickingtool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A tool that writes down the events it is given.
class RecordingTool : public ViewTool {
public:
    void press(const CellEvent& event) override { seen += "press " + std::to_string(event.index) + ";"; }
    void drag(const CellEvent& event) override { seen += "drag " + std::to_string(event.index) + ";"; }
    void release(const CellEvent& event) override { seen += "release " + std::to_string(event.index) + ";"; }
    std::string seen;
};

CellEvent leftOn(int index, Qt::KeyboardModifiers modifiers = {})
{
    return {index, Qt::LeftButton, modifiers};
}

TEST(PickingTool, AnAltLeftPressPicksTheTextureUnderThePointerAndKeepsItsEventsFromTheTool)
{
    FakeToolHost host(4, 3);
    host.setCells({{0, 0, 0, 0}, {0, 0, 9, 0}});
    RecordingTool tool;
    PickingTool picker(host, tool);

    picker.press(leftOn(host.viewIndex(2, 1), Qt::AltModifier));
    picker.drag(leftOn(host.viewIndex(3, 1), Qt::AltModifier));
    picker.release(leftOn(host.viewIndex(2, 1), Qt::AltModifier));
    EXPECT_EQ(host.current, 9);
    EXPECT_EQ(host.picked, std::vector<std::int16_t>{9}) << "framed in the palette once";
    EXPECT_EQ(tool.seen, "");
    EXPECT_EQ(host.document().history().count(), 0);

    picker.press(leftOn(1));
    picker.drag(leftOn(2, Qt::AltModifier));
    picker.release(leftOn(1));
    EXPECT_EQ(tool.seen, "press 1;drag 2;release 1;") << "Alt pressed during a stroke does not pick";
}

TEST(PickingTool, PicksNothingWhereTheViewShowsNoTexture)
{
    struct Case {
        const char* name;
        CellEvent event;
    };
    FakeToolHost host(4, 3);
    host.document().model().cells(5, 0) = 7;
    for (const Case& c : {Case{"a cell beyond the terrain's width", leftOn(5, Qt::AltModifier)},
             Case{"no view cell", leftOn(-1, Qt::AltModifier)}}) {
        RecordingTool tool;
        PickingTool picker(host, tool);
        picker.press(c.event);
        picker.release(c.event);
        EXPECT_TRUE(host.picked.empty()) << c.name;
        EXPECT_EQ(tool.seen, "") << c.name;
    }
}

TEST(PickingTool, PassesOtherButtonsWithAltToTheTool)
{
    FakeToolHost host(4, 3);
    RecordingTool tool;
    PickingTool picker(host, tool);
    picker.press({0, Qt::RightButton, Qt::AltModifier});
    picker.release({0, Qt::RightButton, Qt::AltModifier});
    EXPECT_EQ(tool.seen, "press 0;release 0;");
    EXPECT_TRUE(host.picked.empty());
}

} // namespace
