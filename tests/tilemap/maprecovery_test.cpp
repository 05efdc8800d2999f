// The journal of unsaved edits in the tile-map editor: a run that ends without saving
// leaves one, and the next run or opening of the map offers it back, with every answer
// scripted.
#include "tilemapfixture.h"

#include "filecallfaults.h"
#include "filefaults.h"
#include "leftjournals.h"
#include "mapfile.h"
#include "messages.h"

#include <QAction>
#include <QCoreApplication>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using platform::MessageAnswer;

// The values are the places of the buttons in the recovery question, which lists Recover, Discard
// and Later in that order.
enum Choice { recover = 0, discard = 1, later = 2 };

// The last row has 7 characters where the others have 12, so its six cells get three whole codes
// and a short one, and the text runs out before cells 22 and 23. Recovery has to bring such cells
// back as they were.
const std::string start6x4 = "6\r\n4\r\n001020304050\r\n01112131A3F0\r\n020406080A0C\r\n3132337\r\n";

// What the user sees and what a save writes: each cell's code and colour, the bytes.
struct Shown {
    std::vector<std::string> codes;
    // Read from the drawn cells, so a recovery that sets the codes but leaves old pictures is
    // caught.
    std::vector<std::uint32_t> colours;
    std::string bytes;
    bool operator==(const Shown&) const = default;
};

// Plays one run of the editor, a crash and the next run within a test. The state folder lives
// through the test while the form is replaced, so what the first run leaves there is what the
// second finds. Answers go into the platform before restart() or the menu call that asks, as the
// question comes up inside that call.
class MapRecovery : public TileMapTest {
protected:
    MapRecovery() { platform.setStateFolder(state.path()); }

    Shown shown() const
    {
        Shown now{codes(), {}, formatMap(*form->currentMap())};
        for (std::size_t i = 0; i < now.codes.size(); ++i)
            now.colours.push_back(cellColour(int(i)));
        return now;
    }
    // The number of steps kept and how many of them are done: (4, 3) means that three can be
    // undone and one redone.
    std::pair<int, int> history() const
    {
        return {form->document().history().count(), form->document().history().stack().index()};
    }
    std::vector<std::string> journals() const { return journalsIn(state.path()); }

    // The form goes first, so that no running editor holds the journal when the helper turns the
    // folder into what a crash leaves.
    void crash()
    {
        form.reset();
        leaveJournalsAsACrashWould(state.path());
    }
    void restart()
    {
        start();
        form->recoverAtStart();
    }

    void pickBlock(int col, int row) { palette().pressPalette({col * 32 + 5, row * 32 + 5}); }
    // A press, a drag through the other cells and a release over the last make one undo step. The
    // list must hold at least one cell, as front() and back() of an empty vector are undefined.
    void stroke(const std::vector<int>& cells)
    {
        pressCell(cells.front(), Qt::LeftButton);
        for (std::size_t i = 1; i < cells.size(); ++i)
            movePointerTo(cells[i], Qt::LeftButton);
        releaseOver(cells.back(), Qt::LeftButton);
    }
    // The right clicks set two opposite corners: on the 6-wide map, 8 and 21 enclose columns 2 to
    // 3 of rows 1 to 3, six cells.
    void fill(int first, int second)
    {
        clickCell(first, Qt::RightButton);
        clickCell(second, Qt::RightButton);
        form->menuItem("mnuFill")->trigger();
    }

    // Strokes of the brush's sizes, a fill, Clear, undos and redos, ending with a step
    // to redo.
    void edit()
    {
        // The two strokes and the fill make three steps, and Clear is the fourth. Painting after
        // Clear is undone drops it, the last stroke takes its place, and the final undo leaves the
        // history at (4, 3).
        pickBlock(1, 2);
        stroke({0, 1, 7, 1});
        typeInView(Qt::Key_BracketRight, "]");
        stroke({8, 15, 9}); // 3 × 3 squares that overlap
        typeInView(Qt::Key_BracketLeft, "[");
        pickBlock(3, 1);
        fill(8, 21);
        form->mnuUndo();
        form->mnuRedo();
        form->menuItem("mnuClear")->trigger();
        form->mnuUndo();
        pickBlock(2, 0);
        stroke({23, 22});
        form->mnuUndo();
    }

    TempFolder state;
};

TEST_F(MapRecovery, RecoversEveryEditUndoAndRedoAsTheHistoryHadThem)
{
    start();
    openMap("a.map", start6x4);
    const Shown opened = shown();
    edit();
    const Shown edited = shown();
    const auto steps = history();
    crash();

    platform.answerChoice(recover);
    restart();
    EXPECT_EQ(shown(), edited);
    EXPECT_EQ(history(), steps);
    EXPECT_TRUE(form->document().isModified());
    EXPECT_EQ(form->mapFileName(), programFile("a.map"));
    const QString offer = platform.calls().back().prompt;
    EXPECT_TRUE(offer.contains("The changes to the map “" + programPath("a.map") + "”")) << offer.toStdString();
    EXPECT_EQ(platform.calls().back().choices, QStringList({"&Recover", "&Discard", "&Later"}));

    while (form->document().history().canUndo())
        form->mnuUndo();
    EXPECT_EQ(shown(), opened);
    // Redoes as many steps as were done at the crash, not all that can be redone, since one step
    // was left undone.
    for (int i = 0; i < steps.second; ++i)
        form->mnuRedo();
    EXPECT_EQ(shown(), edited);
    ASSERT_TRUE(form->mnuSave());
    EXPECT_EQ(readBytes(programFile("a.map")), edited.bytes);
    EXPECT_TRUE(journals().empty());
}

TEST_F(MapRecovery, ANewMapIsRecoveredWithoutAFile)
{
    start();
    openMap("a.map", start6x4);
    pickBlock(1, 1);
    stroke({2});
    platform.answerMessage(MessageAnswer::no);
    platform.answerInput("3");
    platform.answerInput("2");
    form->mnuNew();
    pickBlock(2, 1);
    stroke({1, 4});
    const Shown edited = shown();
    crash();

    platform.answerChoice(recover);
    restart();
    EXPECT_EQ(shown(), edited);
    EXPECT_EQ(form->mapFileName(), "");

    EXPECT_TRUE(platform.calls().back().prompt.contains("the new map"));
    ASSERT_TRUE(form->document().history().canUndo());
    form->mnuUndo();
    EXPECT_EQ(codes(), std::vector<std::string>(6, "00")) << "the new map, before its stroke";
}

// Undos of steps made before the journal began (before a save, or before New, which
// resized the map) and a redo beyond the steps after a save: each is journaled as its
// step's own edit, and the recovered history is the session's from the first step the
// journal holds (a step done before it began and never undone it cannot hold).
TEST_F(MapRecovery, StepsMadeBeforeTheJournalBeganAreRecoveredWithTheHistory)
{
    struct Session {
        const char* name;
        std::function<void()> run;
        int unheld; // the steps done before the journal began and never undone
    };
    // The first session ends at (2, 0): the save falls after the first step, and the later undos
    // and redos bring both steps into the journal. The second ends at (3, 1) with New as its
    // second step; the stroke before New stays done, so the recovered history is (2, 0).
    const std::vector<Session> sessions = {
        {"undone past a save, then redone beyond it", [this] {
             pickBlock(1, 2);
             stroke({0, 1});
             pickBlock(3, 1);
             fill(8, 21);
             form->mnuUndo();
             ASSERT_TRUE(form->mnuSave());
             form->mnuUndo();
             form->mnuRedo();
             form->mnuRedo();
             form->mnuUndo();
             form->mnuUndo();
         }, 0},
        {"undone past New", [this] {
             pickBlock(1, 1);
             stroke({2});
             platform.answerMessage(MessageAnswer::no);
             platform.answerInput("3");
             platform.answerInput("2");
             form->mnuNew();
             pickBlock(2, 1);
             stroke({1, 4});
             form->mnuUndo();
             form->mnuUndo();
         }, 1},
    };
    // The checks of canUndo and canRedo end the loops when a recovered history is shorter than
    // expected, so that the comparison fails instead of the loop running for ever.
    const auto goTo = [this](int index) {
        while (history().second > index && form->document().history().canUndo())
            form->mnuUndo();
        while (history().second < index && form->document().history().canRedo())
            form->mnuRedo();
    };
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.name);
        start();
        openMap("a.map", start6x4);
        session.run();
        const auto steps = history();
        std::vector<Shown> states;
        // The walk starts at the first step the journal can hold. Going below it would undo the
        // older step and with that put it in the journal.
        for (int index = session.unheld; index <= steps.first; ++index) {
            goTo(index);
            states.push_back(shown());
        }
        // Back to where the session stood, as the walk above is journaled too and the crash must
        // find the history at its own index.
        goTo(steps.second);
        crash();

        platform.answerChoice(recover);
        restart();
        EXPECT_EQ(history(), std::make_pair(steps.first - session.unheld, steps.second - session.unheld));
        EXPECT_EQ(shown(), states[std::size_t(steps.second - session.unheld)]);
        EXPECT_TRUE(form->document().isModified());
        for (std::size_t index = 0; index < states.size(); ++index) {
            goTo(int(index));
            EXPECT_EQ(shown(), states[index]) << "at step " << index;
        }
        // The recovered edits leave a journal again, which would be offered when the next session
        // opens a.map. The form is closed before the files are removed.
        form.reset();
        for (const std::string& journal : journals())
            fs::remove(journal);
    }
}

TEST_F(MapRecovery, OpeningTheMapOffersItsJournalAndAChangedMapIsNotReplayed)
{
    start();
    openMap("a.map", start6x4);
    edit();
    const Shown edited = shown();
    crash();

    // Later leaves the journal where it is, so opening the same map asks again.
    platform.answerChoice(later);
    restart();
    platform.answerFile(programPath("a.map"));
    platform.answerChoice(recover);
    form->mnuOpen();
    EXPECT_EQ(shown(), edited);
    crash();

    // The file changes behind the journal's back, so the edits no longer belong to it: the user
    // gets a message with an OK in place of the choice, and the journal moves to set-aside.
    writeBytes(programFile("a.map"), "2\r\n1\r\n0011\r\n");
    platform.answerMessage(MessageAnswer::ok);
    restart();
    const QString told = platform.messages().back();
    EXPECT_TRUE(told.contains("The map “" + programPath("a.map") + "” has changed")) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromStdString(state.file("set-aside/")))) << told.toStdString();
    EXPECT_TRUE(journals().empty());
    platform.answerFile(programPath("a.map"));
    form->mnuOpen();
    EXPECT_EQ(codes(), std::vector<std::string>({"00", "11"}));
}

TEST_F(MapRecovery, ADamagedJournalIsSetAsideUntilTheMapIsSaved)
{
    start();
    openMap("a.map", start6x4);
    pickBlock(1, 2);
    stroke({0});
    const Shown beforeLast = shown();
    stroke({5});
    crash();
    const std::string journal = journals().front();
    // Cutting two bytes damages the record at the end, the stroke on cell 5, and leaves the one on
    // cell 0 whole.
    fs::resize_file(journal, fs::file_size(journal) - 2);

    platform.answerChoice(recover);
    platform.answerMessage(MessageAnswer::ok);
    restart();
    EXPECT_EQ(shown(), beforeLast);
    const std::string aside = state.file("set-aside/" + fs::path(journal).filename().string());
    const QString told = platform.messages().back();
    EXPECT_TRUE(told.contains("only the first change was recovered")) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromStdString(aside))) << told.toStdString();
    EXPECT_TRUE(fs::exists(aside));
    ASSERT_TRUE(form->mnuSave());
    EXPECT_FALSE(fs::exists(aside));
    EXPECT_TRUE(journals().empty());
}

// Until the folder is synced the saved file's name may not survive a power cut, which
// would bring back the old file: the journal of the edits on it must stay.
TEST_F(MapRecovery, ASetAsideJournalOutlivesTheSaveOfAnotherMap)
{
    start();
    openMap("a.map", start6x4);
    pickBlock(1, 2);
    stroke({0});
    stroke({5});
    crash();
    const std::string journal = journals().front();
    fs::resize_file(journal, fs::file_size(journal) - 2);
    platform.answerChoice(recover);
    platform.answerMessage(MessageAnswer::ok);
    restart();
    const std::string aside = state.file("set-aside/" + fs::path(journal).filename().string());
    ASSERT_TRUE(fs::exists(aside));

    // The recovered stroke is still unsaved, so opening b.map asks first; the No gives up the edit
    // in the editor but not the file in set-aside.
    platform.answerMessage(MessageAnswer::no);
    openMap("b.map", start6x4);
    stroke({1});
    ASSERT_TRUE(form->mnuSave());
    EXPECT_TRUE(fs::exists(aside)) << "the edits left unsaved are the user's to take back";
}

TEST_F(MapRecovery, ASaveWhoseFolderSyncFailsIsToldAndKeepsTheJournal)
{
    start();
    openMap("a.map", start6x4);
    pickBlock(1, 2);
    stroke({0, 1});
    // The journal's own writing has to be finished before the faults begin, as these hit folder
    // syncs from the first call on and are meant for the save.
    form->document().journal().waitUntilDurable();
    FileCallFaults calls;
    calls.failFrom(FileCallFaults::Call::syncFolder, 1, EIO);
    platform.answerMessage(MessageAnswer::ok);

    EXPECT_FALSE(form->mnuSave());
    EXPECT_FALSE(warningNaming(platform, quotedPath, programFile("a.map"), "the disk could not be read or written").isEmpty());
    EXPECT_TRUE(form->document().isModified());
    EXPECT_EQ(journals().size(), 1u);
}

TEST_F(MapRecovery, DiscardAsksAgainAndAQuitLeavesNoJournal)
{
    start();
    openMap("a.map", start6x4);
    edit();
    crash();
    platform.answerChoice(discard);
    platform.answerMessage(MessageAnswer::yes);
    restart();
    EXPECT_TRUE(journals().empty());
    EXPECT_EQ(codes().size(), 400u) << "the start's blank map";

    openMap("a.map", start6x4);
    edit();
    platform.answerMessage(MessageAnswer::no);
    form->mnuQuit();
    EXPECT_TRUE(platform.ended());
    form.reset();
    EXPECT_TRUE(journals().empty());
}

TEST_F(MapRecovery, AStateFolderThatCannotBeWrittenIsToldOnce)
{
    // A folder below a plain file cannot be made, whatever rights the test runs with.
    writeBytes(state.file("file"), "");
    platform.setStateFolder(state.file("file/state"));
    start();
    platform.answerMessage(MessageAnswer::ok);
    edit();
    QCoreApplication::processEvents();
    platform.answerMessage(MessageAnswer::no);
    openMap("a.map", start6x4);
    edit();
    QCoreApplication::processEvents();
    ASSERT_EQ(platform.messages().size(), 2u) << "the warning, and the question before Open";
    EXPECT_TRUE(platform.messages().front().startsWith("Recovery after a crash is off: the folder “" + QString::fromStdString(state.file("file/state")) + "”"))
        << platform.messages().front().toStdString();
}

} // namespace
