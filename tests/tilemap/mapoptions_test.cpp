/*
 * Drives the editor's options, its About box and Quit through menu items, with the user's replies
 * queued in a scripted platform before the action that asks for them. The checks then read the
 * calls the platform recorded and the state of the windows. An answer has to be in the queue
 * before the trigger, and the fixture's start comes before the first use of the form. The Quit
 * cases build a window and a platform of their own for each row.
 */
#include "tilemapfixture.h"

#include <QAction>

#include <filesystem>

namespace {

using MapOptions = TileMapTest;
using platform::MessageAnswer;
using Kind = ScriptedPlatform::Kind;

std::string blank20x20()
{
    // Twenty cells of "00" make the 40 zeros of a row; with the line ends the whole comes to 8 +
    // 20 × 42 = 848 bytes.
    std::string bytes = "20\r\n20\r\n";
    for (int r = 0; r < 20; ++r)
        bytes += std::string(40, '0') + "\r\n";
    return bytes;
}

TEST_F(MapOptions, ZoomKeepsEveryAnswerBetween1And100)
{
    struct Case {
        std::optional<QString> answer;
        double zoom;
    };
    // Numbers outside the range go to the nearer end, 0 to 1 and 150 to 100, but 40000 gives 1
    // instead of 100. It comes right after 150, so the zoom really drops from 100 to 1 there.
    const Case cases[] = {
        {"3", 3}, {"0", 1}, {"-5", 1}, {std::nullopt, 1}, {"", 1}, {"abc", 1}, {"150", 100}, {"40000", 1}, {" 7 ", 7},
    };
    start();
    double before = form->zoomFactor();
    for (const Case& c : cases) {
        platform.answerInput(c.answer);
        form->menuItem("mnuZoom")->trigger();
        const auto box = platform.callsOf(Kind::inputBox).back();
        EXPECT_EQ(box.prompt, "Enter a zoom factor between 1 and 100 :");
        EXPECT_EQ(box.title, "Zoom Factor");
        EXPECT_EQ(box.defaultText, QString::number(before)) << "the box offers the zoom in force";
        EXPECT_EQ(form->zoomFactor(), c.zoom) << c.answer.value_or("Cancel").toStdString();
        // The start map is 20 cells wide, so cell 45 is column 5 of row 2; at zoom 3 a side is 48
        // and the rectangle begins at (240, 96).
        const int side = int(16 * c.zoom);
        EXPECT_EQ(cell(45).rect, QRect(5 * side, 2 * side, side, side));
        before = c.zoom;
    }
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(MapOptions, GridOnFramesEveryCellOrNone)
{
    start();
    platform.answerInput("5");
    platform.answerInput("5");
    form->mnuNew();
    QAction& grid = *form->menuItem("mnuGrid");
    const auto framedCells = [&] {
        int framed = 0;
        for (int i = 0; i < form->imgTile()->cellCount(); ++i)
            framed += cell(i).framed;
        return framed;
    };
    grid.trigger();
    EXPECT_FALSE(grid.isChecked());
    EXPECT_EQ(framedCells(), 0) << "the cells the 5 × 5 map hides follow too";
    platform.answerMessage(MessageAnswer::no);
    platform.answerInput("25");
    platform.answerInput("20");
    form->mnuNew();
    // 25 × 20 is 100 cells more than the 20 × 20 at the start, so cells added after the option was
    // turned off are checked too.
    EXPECT_EQ(form->imgTile()->cellCount(), 500);
    EXPECT_EQ(framedCells(), 0) << "a larger map keeps the option";

    grid.trigger();
    EXPECT_TRUE(grid.isChecked());
    EXPECT_EQ(framedCells(), 500);
}

TEST_F(MapOptions, ShowPaletteHidesAndShowsThePaletteWindow)
{
    writePalette(programFile("other.bmp"), 64, 64);
    start();
    QAction& show = *form->menuItem("mnuShowPal");
    show.trigger();
    EXPECT_FALSE(palette().isVisible());
    EXPECT_FALSE(show.isChecked());
    form->move(150, 60);
    const QRect main = form->frameGeometry();
    // QRect::bottom() is the last pixel row inside the rectangle, so the palette's top is one
    // pixel further down.
    EXPECT_EQ(palette().frameGeometry().topLeft(), QPoint(main.left(), main.bottom() + 1)) << "docking goes on while hidden";
    show.trigger();
    EXPECT_TRUE(palette().isVisible());
    EXPECT_TRUE(show.isChecked());

    show.trigger();
    platform.answerFile(programPath("other.bmp"));
    form->mnuLoadPal();
    EXPECT_TRUE(palette().isVisible()) << "a new palette is shown";
    EXPECT_TRUE(show.isChecked()) << "the check mark says so";
}

TEST_F(MapOptions, PaletteAlwaysOnTopKeepsThePlaceAndSizeOfThePalette)
{
    start();
    // The palette is unlocked first, so that it can stand at a place of its own, which the changes
    // of the flag must then keep.
    form->menuItem("mnuLock")->setChecked(false);
    palette().move(300, 200);
    const QRect place = palette().geometry();
    QAction& onTop = *form->menuItem("mnuAllTop");
    // Qt hides a window whose flags are changed and may place it anew, so visibility and geometry
    // are checked after turning the flag on and again after turning it off.
    for (const bool expected : {true, false}) {
        onTop.trigger();
        EXPECT_EQ(onTop.isChecked(), expected);
        EXPECT_EQ(palette().windowFlags().testFlag(Qt::WindowStaysOnTopHint), expected);
        EXPECT_EQ(palette().geometry(), place);
        EXPECT_TRUE(palette().isVisible());
        EXPECT_TRUE(form->menuItem("mnuShowPal")->isChecked());
    }

    form->menuItem("mnuShowPal")->trigger();
    onTop.trigger();
    EXPECT_TRUE(palette().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(palette().isVisible()) << "a hidden palette stays hidden";
    EXPECT_FALSE(form->menuItem("mnuShowPal")->isChecked());
    form->menuItem("mnuShowPal")->trigger();
    EXPECT_EQ(palette().geometry(), place);
}

TEST_F(MapOptions, AboutTellsWhatTheProgramIsAndHelpDoesNothing)
{
    start();
    form->menuItem("mnuHelp")->trigger();
    EXPECT_EQ(platform.calls().size(), 1u) << "only start-up's event run";
    platform.answerMessage(MessageAnswer::ok);
    form->menuItem("mnuAbout")->trigger();
    const auto box = platform.calls().back();
    EXPECT_TRUE(box.prompt.startsWith("Brannic Oskaro 0.1.0\n\n")) << box.prompt.toStdString();
    EXPECT_TRUE(box.prompt.contains("tile-map editor"));
    EXPECT_EQ(box.title, "BrannicOskaro");
    EXPECT_EQ(box.buttons, 64);
}

TEST_F(MapOptions, QuitAsksWhetherToSaveFirst)
{
    struct Case {
        const char* what;
        MessageAnswer answer;
        std::optional<QString> file; // the Save-as dialog's answer after Yes
        bool ends;
        bool written;
    };
    const QString missingFolder = programPath("missing/quit.map");
    const Case cases[] = {
        {"Cancel", MessageAnswer::cancel, {}, false, false},
        {"No", MessageAnswer::no, {}, true, false},
        {"Yes, then a cancelled dialog", MessageAnswer::yes, std::nullopt, false, false},
        {"Yes, then a file that cannot be written", MessageAnswer::yes, missingFolder, false, false},
        {"Yes, then a file", MessageAnswer::yes, programPath("quit.map"), true, true},
    };
    for (const Case& c : cases) {
        ScriptedPlatform own("BrannicOskaro", folder.path());
        frmTileTest window(own);
        window.load();
        own.answerMessage(c.answer);
        // Answers are queued just for the dialogs the case opens, since the last check wants none
        // left over; a failed write brings a second message box, which needs its own OK.
        if (c.answer == MessageAnswer::yes)
            own.answerFile(c.file);
        if (c.file == missingFolder)
            own.answerMessage(MessageAnswer::ok);
        window.menuItem("mnuQuit")->trigger();

        const auto boxes = own.callsOf(Kind::messageBox);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0].prompt, "Do you want to save before quitting ?");
        EXPECT_EQ(boxes[0].title, "BrannicOskaro");
        EXPECT_EQ(boxes[0].buttons, 3);
        EXPECT_EQ(own.callsOf(Kind::showSave).size(), c.answer == MessageAnswer::yes ? 1u : 0u) << c.what;
        EXPECT_EQ(own.ended(), c.ends) << c.what;
        EXPECT_EQ(std::filesystem::exists(programFile("quit.map")), c.written) << c.what;
        if (c.written) {
            EXPECT_EQ(readBytes(programFile("quit.map")), blank20x20());
        }
        if (c.file == missingFolder) {
            EXPECT_TRUE(boxes.back().prompt.startsWith("Cannot save the map file “" + missingFolder + "”"));
        }
        EXPECT_TRUE(own.allAnswersUsed()) << c.what;
        // The rows share the folder, so a file left here would be found by the existence check of
        // a later row.
        std::filesystem::remove(programFile("quit.map"));
    }
}

} // namespace
