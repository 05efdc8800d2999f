/*
 * Runs Open, Save and Save as in the editor window against real files in the test's program
 * folder, while a script answers the file dialogs and message boxes. Answers are queued before the
 * command that needs them, and no value means that the dialog was cancelled. After each command
 * the tests look at the map's codes, the current file name and the bytes on disk. A cancelled or
 * failed command has to leave all of these as they were.
 */
#include "tilemapfixture.h"

#include <filesystem>

namespace {

using MapFileCommands = TileMapTest;
using platform::MessageAnswer;
using Kind = ScriptedPlatform::Kind;

const std::string example3x2 = "3\r\n2\r\n001020\r\n01A300\r\n";

// The file text of a 20 × 20 map with "00" in each cell, which is also what the window starts
// with.
std::string blank20x20()
{
    std::string bytes = "20\r\n20\r\n";
    for (int r = 0; r < 20; ++r)
        bytes += std::string(40, '0') + "\r\n";
    return bytes;
}

TEST_F(MapFileCommands, OpenShowsTheChosenMap)
{
    // 512 × 128 pixels are 16 × 4 blocks of 32 pixels, just enough rows for code A3, which is
    // block (10, 3).
    writePalette(programFile("defaut.bmp"), 512, 128);
    writeBytes(programFile("small.map"), example3x2);
    start();
    platform.answerFile(programPath("small.map"));
    form->mnuOpen();

    const auto dialogs = platform.callsOf(Kind::showOpen);
    ASSERT_EQ(dialogs.size(), 1u) << "Open shows the open form of the dialog";
    EXPECT_EQ(dialogs[0].title, "Select a map ...");
    EXPECT_EQ(dialogs[0].filter, "Map Files|*.map");
    EXPECT_EQ(form->currentMap()->Cols(), 3);
    EXPECT_EQ(form->currentMap()->Rows(), 2);
    EXPECT_EQ(codes(), (std::vector<std::string>{"00", "10", "20", "01", "A3", "00"}));
    const std::uint32_t expected[] = {blockColour(0, 0), blockColour(1, 0), blockColour(2, 0), blockColour(0, 1), blockColour(10, 3), blockColour(0, 0)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cellColour(i), expected[i]) << "cell " << i;
    // With three columns, cell 3 is the first of the second row, so the grid has taken over the
    // width of the opened map.
    EXPECT_EQ(cell(3).rect, QRect(0, 32, 32, 32));
    EXPECT_EQ(form->palette()->Tag(), "00") << "the current tile is the last cell's";
    EXPECT_EQ(form->mapFileName(), programFile("small.map"));
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(MapFileCommands, AMapGivenAtStartOpensAsOpenOpensIt)
{
    writePalette(programFile("defaut.bmp"), 512, 128);
    writeBytes(programFile("small.map"), example3x2);
    start();
    form->openFile(programFile("small.map"));
    EXPECT_EQ(codes(), (std::vector<std::string>{"00", "10", "20", "01", "A3", "00"}));
    EXPECT_EQ(cellColour(4), blockColour(10, 3));
    EXPECT_TRUE(platform.callsOf(Kind::showOpen).empty());

    // Only the failure needs an answer: its message box waits for one, while the successful call
    // above showed neither a dialog nor a message.
    platform.answerMessage(MessageAnswer::ok);
    form->openFile(programFile("missing.map"));
    EXPECT_EQ(platform.messages(),
        std::vector<QString>{"Cannot open the map file “" + programPath("missing.map") + "”: the file does not exist."});
    EXPECT_EQ(form->currentMap()->Cols(), 3) << "the map open stays";
}

TEST_F(MapFileCommands, ACancelledOpenChangesNothing)
{
    writeBytes(programFile("small.map"), example3x2);
    start();
    platform.answerFile(programPath("small.map"));
    form->mnuOpen();
    // Sets the code straight on the tile in the map. The file has "10" in this cell, so "22" below
    // proves that it was not read again.
    form->currentMap()->Item(1)->setImage("22");
    platform.answerFile(std::nullopt);
    form->mnuOpen();
    EXPECT_EQ(codes()[1], "22") << "unsaved changes survive a cancelled Open";
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(MapFileCommands, OpenKeepsTheMapWhenTheFileIsUnusable)
{
    // A folder whose name ends in .map exists but cannot be read as a file, which must give
    // another message than a missing one.
    std::filesystem::create_directory(programFile("folder.map"));
    writeBytes(programFile("words.map"), "three\r\ntwo\r\n");
    writeBytes(programFile("huge.map"), "200\r\n200\r\n");
    writeBytes(programFile("short.map"), "3\r\n4\r\n000000\r\n");
    struct Case {
        std::string name;
        QString message;
    };
    const Case cases[] = {
        {"missing.map", "Cannot open the map file “" + programPath("missing.map") + "”: the file does not exist."},
        {"folder.map", "Cannot open the map file “" + programPath("folder.map") + "”: it is a folder."},
        {"words.map", "The file “" + programPath("words.map") + "” is not a usable map: its first line, the number of "
                      "columns, is no whole number from 1 to 32767. The current map was kept."},
        {"huge.map", "The file “" + programPath("huge.map") + "” is not a usable map: it is 200 × 200 cells; a map holds at "
                     "most 32767 cells (181 × 181). The current map was kept."},
        {"short.map", "The file “" + programPath("short.map") + "” is not a usable map: it announces 4 rows but holds only "
                      "1. The current map was kept."},
    };
    start();
    // Marks one cell, so that a blank map of the same size put in place of this one would be
    // noticed.
    form->currentMap()->Item(7)->setImage("A3");
    const MAP* before = form->currentMap().get();
    for (const Case& c : cases) {
        platform.answerFile(programPath(c.name));
        platform.answerMessage(MessageAnswer::ok);
        form->mnuOpen();
        // The script keeps the messages of the earlier cases too, so only the last one belongs to
        // this file.
        EXPECT_EQ(platform.messages().back(), c.message);
        EXPECT_EQ(platform.calls().back().buttons, 48);
        EXPECT_EQ(form->currentMap().get(), before);
        EXPECT_EQ(codes()[7], "A3");
        // The files announce other sizes, such as 3 × 4, so a grid resized before the file was
        // found unusable would show here.
        EXPECT_EQ(form->imgTile()->cellCount(), 400);
        EXPECT_TRUE(cell(399).visible);
        EXPECT_EQ(form->mapFileName(), "") << "a file that failed does not become the current file";
    }
}

TEST_F(MapFileCommands, SaveAsksForAFileWhenTheMapHasNone)
{
    struct Case {
        const char* what;
        bool afterNew; // else right after the start
        std::optional<QString> chosen;
    };
    const Case cases[] = {
        {"at the start, cancelled", false, std::nullopt},
        {"at the start", false, "chosen.map"},
        {"after New, cancelled", true, std::nullopt},
        {"after New", true, "chosen.map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder lasts through all the cases, so a chosen.map from an earlier one would spoil
        // the check that a cancelled Save writes none.
        std::filesystem::remove(programFile("chosen.map"));
        writeBytes(programFile("opened.map"), blank20x20());
        start();
        std::string expected = blank20x20();
        if (c.afterNew) {
            // Opening a file first gives the window a current file; a Save after New that still
            // used its name would overwrite opened.map.
            openMap("opened.map", blank20x20());
            // The columns are asked for first, so this is a map 3 wide and 2 high.
            platform.answerInput("3");
            platform.answerInput("2");
            form->mnuNew();
            expected = "3\r\n2\r\n000000\r\n000000\r\n";
        }
        // The recorded calls pile up over the cases, so the dialogs are counted from here.
        const std::size_t asked = platform.callsOf(Kind::showSave).size();
        // Wrapping the path in std::optional gives both arms of the conditional a common type; a
        // bare path and std::nullopt have none.
        platform.answerFile(c.chosen ? std::optional(programPath(c.chosen->toStdString())) : std::nullopt);
        // The result of Save tells whether the map was written, so a cancelled dialog must give
        // false.
        EXPECT_EQ(form->mnuSave(), bool(c.chosen));
        const auto dialogs = platform.callsOf(Kind::showSave);
        ASSERT_EQ(dialogs.size(), asked + 1) << "Save asks for a file as Save as ... does";
        EXPECT_EQ(dialogs.back().title, "Select a map ...");
        EXPECT_EQ(readBytes(programFile("opened.map")), blank20x20()) << "the file opened before is left alone";
        EXPECT_EQ(std::filesystem::exists(programFile("chosen.map")), bool(c.chosen));
        if (c.chosen) {
            EXPECT_EQ(readBytes(programFile("chosen.map")), expected);
            EXPECT_EQ(form->mapFileName(), programFile("chosen.map"));
        }
        EXPECT_TRUE(platform.messages().empty());
        EXPECT_TRUE(platform.allAnswersUsed());
    }
}

TEST_F(MapFileCommands, SaveAsThenSaveWriteTheMap)
{
    start();
    platform.answerFile(programPath("start.map"));
    EXPECT_TRUE(form->mnuSaveAs());
    ASSERT_EQ(platform.callsOf(Kind::showSave).size(), 1u);
    EXPECT_EQ(platform.callsOf(Kind::showSave)[0].title, "Select a map ...");
    EXPECT_EQ(readBytes(programFile("start.map")), blank20x20());
    EXPECT_EQ(form->mapFileName(), programFile("start.map"));

    form->currentMap()->Item(0)->setImage("A3");
    form->currentMap()->Item(399)->setImage("F");
    // The map has a file by now, so no dialog answer is queued and Save writes to start.map
    // directly.
    form->mnuSave();
    std::string expected = blank20x20();
    // The two size lines take 8 bytes, so the code of cell 0 starts at offset 8.
    expected.replace(8, 2, "A3");
    // The last code sits just before the final CR LF, 4 bytes from the end. "F" is written as one
    // character without padding, so the file becomes one byte shorter.
    expected.replace(expected.size() - 4, 2, "F");
    EXPECT_EQ(readBytes(programFile("start.map")), expected);
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(MapFileCommands, ACancelledSaveAsWritesNothing)
{
    start();
    platform.answerFile(programPath("start.map"));
    form->mnuSaveAs();
    // Changes the map after it was saved, so a write despite the cancelled dialog would show as
    // "A3" in start.map.
    form->currentMap()->Item(0)->setImage("A3");
    platform.answerFile(std::nullopt);
    EXPECT_FALSE(form->mnuSaveAs());
    EXPECT_EQ(readBytes(programFile("start.map")), blank20x20());
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(MapFileCommands, AFailedSaveIsReportedAndKeepsTheCurrentFile)
{
    start();
    platform.answerFile(programPath("start.map"));
    form->mnuSaveAs();
    // The folders in this path do not exist, and saving must report that rather than create them.
    const std::string missing = folder.file("no/such/folder.map");
    platform.answerFile(QString::fromStdString(missing));
    platform.answerMessage(MessageAnswer::ok);
    EXPECT_FALSE(form->mnuSaveAs());
    EXPECT_EQ(platform.messages().back(),
        "Cannot save the map file “" + QString::fromStdString(missing) + "”: its folder does not exist. The file was not changed.");
    // The name changes only when a save succeeds, so a later Save still goes to start.map.
    EXPECT_EQ(form->mapFileName(), programFile("start.map"));
}

TEST_F(MapFileCommands, AMapSurvivesSavingAndOpening)
{
    // 512 × 512 pixels give 16 × 16 blocks, so even FF, block (15, 15), has a picture to check.
    writePalette(programFile("defaut.bmp"), 512, 512);
    writeBytes(programFile("small.map"), example3x2);
    start();
    platform.answerFile(programPath("small.map"));
    form->mnuOpen();
    form->currentMap()->Item(2)->setImage("FF");
    platform.answerFile(programPath("copy.map"));
    form->mnuSaveAs();
    // Undoes the change in memory only, so the "FF" found after opening must have come from
    // copy.map.
    form->currentMap()->Item(2)->setImage("00");
    platform.answerFile(programPath("copy.map"));
    form->mnuOpen();
    EXPECT_EQ(codes(), (std::vector<std::string>{"00", "10", "FF", "01", "A3", "00"}));
    EXPECT_EQ(cellColour(2), blockColour(15, 15));
    EXPECT_EQ(readBytes(programFile("copy.map")).size(), 22u);
}

} // namespace
