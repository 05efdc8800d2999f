// A map file changed on the disk by another program while the tile-map editor has it
// open, every answer scripted.
#include "tilemapfixture.h"

#include "leftjournals.h"
#include "mapfile.h"
#include "otherprogram.h"

#include <QScrollBar>
#include <QStatusBar>

namespace {

using platform::MessageAnswer;
// The values are positions in the question's list of choices, which is checked below to be reload
// first and keep second.
enum Choice { reload = 0, keepMine = 1 };

// Columns, rows, then one line of two-character codes for each row. Cell 0 is "00" here and "10"
// in the other text, so that one cell tells which version the editor holds.
const std::string ours = "3\r\n2\r\n001020\r\n0100A3\r\n";
const std::string theirs = "3\r\n2\r\n101010\r\n101010\r\n";

class MapDiskChanges : public TileMapTest {
protected:
    MapDiskChanges()
    {
        // The state folder is set before the editor starts, so the changes it sets aside land
        // where the tests look for them.
        platform.setStateFolder(state.path());
        start();
    }

    QString status() const { return form->statusBar()->currentMessage(); }
    QString quoted(const std::string& path) const { return QString::fromStdString("“" + path + "”"); }

    TempFolder state;
};

TEST_F(MapDiskChanges, WithoutUnsavedChangesTheFileIsReadAgainAtOnceWhereTheViewWas)
{
    openMap("a.map", ours);
    form->HScroll1()->setValue(4);
    replaceByRename(programFile("a.map"), theirs);

    // The change is noticed through the event loop, so the test has to run events until the new
    // codes appear.
    ASSERT_TRUE(processEventsUntil([&] { return codes()[0] == "10"; }));
    EXPECT_EQ(cellColour(0), blockColour(1, 0));
    EXPECT_EQ(form->HScroll1()->value(), 4);
    EXPECT_EQ(status(), "The map " + quoted(programFile("a.map")) + " changed on the disk: it was reloaded.");
    EXPECT_FALSE(form->document().isModified());
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(MapDiskChanges, WithUnsavedChangesTheAnswerDecides)
{
    // Both answers run in one window, each with a map file of its own, so the second round does
    // not meet the file replaced in the first.
    for (const Choice answer : {reload, keepMine}) {
        SCOPED_TRACE(answer == reload ? "reload" : "keep mine");
        const std::string name = answer == reload ? "reload.map" : "keep.map";
        const std::string path = programFile(name);
        openMap(name, ours);
        clickCell(0, Qt::LeftButton);
        ASSERT_EQ(codes()[0], "A3");
        // Messages add up over both rounds, so the wait below looks for growth past this count and
        // not for a first message.
        const std::size_t asked = platform.messages().size();
        platform.answerChoice(answer);
        replaceByRename(path, theirs);
        ASSERT_TRUE(processEventsUntil([&] { return platform.messages().size() > asked; }));
        const auto question = platform.callsOf(ScriptedPlatform::Kind::choice).back();
        EXPECT_TRUE(question.prompt.startsWith("The map " + quoted(path) + " was changed on the disk by another program"));
        EXPECT_EQ(question.choices, QStringList({"&Reload the file", "&Keep mine"}));

        // Reloading takes the other program's codes but does not lose the painted cell: exactly
        // one journal appears under set-aside, and the status line names it.
        if (answer == reload) {
            EXPECT_EQ(codes()[0], "10");
            const std::vector<std::string> aside = journalsIn(state.path() + "/set-aside");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(status().endsWith("Your unsaved changes are kept in " + quoted(aside[0]) + "."));
            continue;
        }
        EXPECT_EQ(codes()[0], "A3");
        // Keeping the changes does not settle the file on the disk, so saving asks once more. With
        // "no" mnuSave gives false and the other program's bytes stay; with "yes" the editor's map
        // replaces them.
        platform.answerMessage(MessageAnswer::no);
        EXPECT_FALSE(form->mnuSave());
        EXPECT_EQ(readBytes(path), theirs);
        EXPECT_TRUE(platform.messages().back().startsWith("The file " + quoted(path) + " was changed on the disk on "));
        platform.answerMessage(MessageAnswer::yes);
        EXPECT_TRUE(form->mnuSave());
        EXPECT_EQ(readBytes(path), formatMap(*form->currentMap()));
        EXPECT_FALSE(form->document().isModified());
    }
}

TEST_F(MapDiskChanges, OpeningAFileThatAnotherProgramHoldsUnsavedTellsSo)
{
    writeBytes(programFile("a.map"), ours);
    // Has to exist before the map is opened and stay alive until the message is checked. It uses
    // the same state folder as the editor.
    const OtherProgramEdits elsewhere(state.path(), programFile("a.map"));
    platform.answerFile(programPath("a.map"));
    platform.answerMessage(MessageAnswer::ok);
    form->mnuOpen();
    ASSERT_TRUE(processEventsUntil([&] { return !platform.messages().empty(); }));
    EXPECT_EQ(platform.messages()[0], "The file " + quoted(programFile("a.map")) + " is also open in another program, which "
                                      "holds unsaved changes to it. If you both save it, one will replace the other's work.");
}

} // namespace
