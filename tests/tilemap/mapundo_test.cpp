/*
 * Drives the tile-map form with scripted mouse, menu and dialog input and checks that undo, redo
 * and the unsaved-changes mark agree with what the window shows and what a save writes. Snapshots
 * taken by shown() before and after a command are compared as a whole, so a step that restores the
 * codes but leaves a wrong picture, place or size still fails. Answers to questions, input boxes
 * and file dialogs are queued on the platform before the command that asks for them, in the order
 * they will be asked. One test replays random edits from fixed seeds and keeps a list of states to
 * walk through; the others follow short fixed scripts.
 */
#include "tilemapfixture.h"

#include "mapfile.h"
#include "paletteimage.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>

#include <filesystem>
#include <functional>
#include <random>

namespace {

using MapUndo = TileMapTest;
using platform::MessageAnswer;
using Kind = ScriptedPlatform::Kind;

// 6 × 4 cells of several codes, the last row line short.
const std::string start6x4 = "6\r\n4\r\n001020304050\r\n01112131A3F0\r\n020406080A0C\r\n3132337\r\n";

// What the user sees and what a save writes.
struct Shown {
    std::vector<std::string> codes;
    int cols = 0;
    int rows = 0;
    // Cache keys stand for the identity of the image data, not its pixels: a cell redrawn with an
    // equal-looking but separately made picture counts as changed.
    std::vector<qint64> pictures;
    // Where the cells lie: the view laid out for the map's size.
    std::vector<QRect> places;
    std::string bytes;

    // The defaulted comparison takes in each member, so a field added here joins the snapshot
    // checks without further work.
    bool operator==(const Shown&) const = default;
};

// Takes the snapshot and checks the grid on the way: cells of the map must be visible, cells past
// its end hidden. These are EXPECTs, so a wrong cell is reported and the snapshot is still
// returned.
Shown shown(const frmTileTest& form)
{
    Shown now;
    const MAP& map = *form.currentMap();
    now.cols = map.Cols();
    now.rows = map.Rows();
    for (int i = 0; i < map.Cols() * map.Rows(); ++i) {
        // The cast limits the index to 32767; the maps in these tests have at most 400 cells.
        now.codes.push_back(map.Item(std::int16_t(i))->Image());
        EXPECT_TRUE(form.imgTile()->cell(i).visible) << "cell " << i;
        now.pictures.push_back(form.imgTile()->cell(i).picture.cacheKey());
        now.places.push_back(form.imgTile()->cell(i).rect);
    }
    // The grid may hold more cells than the map uses: with 6 × 4 cells, index 24 and up must be
    // hidden.
    for (int i = map.Cols() * map.Rows(); i < form.imgTile()->cellCount(); ++i)
        EXPECT_FALSE(form.imgTile()->cell(i).visible) << "cell " << i << " is past the map";
    now.bytes = formatMap(map);
    return now;
}

// Adds random edits to the fixture. All choices come from one generator, so a failing seed can be
// run again with the same build; another compiler or standard library may draw a different
// sequence from it.
class MapUndoSequence : public TileMapTest {
protected:
    // Blocks are 32 pixels wide and high, and the 5 puts the press inside the block: column 3, row
    // 2 is pressed at (101, 69).
    void pickBlock(int col, int row) { palette().pressPalette({col * 32 + 5, row * 32 + 5}); }

    int randomCell()
    {
        // The size is read anew at each call because a New among the edits changes it.
        const MAP& map = *form->currentMap();
        return std::uniform_int_distribution<int>(0, map.Cols() * map.Rows() - 1)(random);
    }

    // Both ends are included.
    int between(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }

    // Answers the unsaved-changes question ahead, when it will be asked.
    void dropChangesIfAsked()
    {
        // An answer is queued only when the question will come. A spare one would stay in the
        // queue and fail the allAnswersUsed() check after the edits.
        if (form->document().isModified())
            platform.answerMessage(MessageAnswer::no);
    }

    // One random edit of every kind the user makes.
    void randomEdit()
    {
        // A block is picked before each edit, even for the kinds that do not paint, so the current
        // tile varies from step to step.
        pickBlock(between(0, 3), between(0, 2));
        switch (between(0, 4)) {
        case 0: { // a stroke
            const int first = randomCell();
            pressCell(first, Qt::LeftButton);
            // The last cell is remembered so that the release comes over the cell where the
            // pointer stopped; with no moves that is the pressed cell.
            int last = first;
            for (int n = between(0, 4); n > 0; --n)
                movePointerTo(last = randomCell(), Qt::LeftButton);
            releaseOver(last, Qt::LeftButton);
            break;
        }
        case 1: // a rectangle, then F2
            // Two right clicks set two opposite corners. Both are random, so they may fall on the
            // same cell or come in any order.
            clickCell(randomCell(), Qt::RightButton);
            clickCell(randomCell(), Qt::RightButton);
            form->menuItem("mnuFill")->trigger();
            break;
        case 2: { // a double-click on the palette fills the rectangle
            // The ranges cover the 128 × 96 pixels of the palette, four blocks by three.
            const QPointF at(between(0, 127), between(0, 95));
            palette().pressPalette(at.toPoint());
            // The double-click is sent straight to the palette widget, after a normal press at the
            // same point, as a user's double-click would arrive.
            QMouseEvent click(QEvent::MouseButtonDblClick, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(palette().Palette2(), &click);
            break;
        }
        case 3:
            form->menuItem("mnuClear")->trigger();
            break;
        default:
            dropChangesIfAsked();
            // New asks for the columns first, then the rows. The sizes stay below the 9 × 7 used
            // at the end of the sequence test, so that last New differs from any size made here.
            platform.answerInput(QString::number(between(1, 8)));
            platform.answerInput(QString::number(between(1, 6)));
            form->menuItem("mnuNew")->trigger();
            break;
        }
    }

    std::mt19937 random;
};

// Records a state after each edit that changed something, then walks the list down with Undo and
// up with Redo. The index in states equals the number of steps done, which is what ties the list
// to the history.
TEST_F(MapUndoSequence, UndoAndRedoWalkBackAndForthThroughEveryEdit)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        start();
        openMap("start.map", start6x4);
        QAction& undo = *form->menuItem("mnuUndo");
        QAction& redo = *form->menuItem("mnuRedo");
        EXPECT_FALSE(undo.isEnabled()) << "opening a file starts a fresh history";
        EXPECT_FALSE(redo.isEnabled());

        // Index 0 is the map as opened, with no steps done.
        std::vector<Shown> states{shown(*form)};
        // At most 12, so the save falls within the 16 edits, which count from 0.
        const int saveAt = between(3, 12);
        std::size_t saved = 0;
        for (int n = 0; n < 16; ++n) {
            randomEdit();
            // Edits that change nothing, such as painting a cell with its own tile, must add no
            // step, so they add no state either.
            if (shown(*form) != states.back())
                states.push_back(shown(*form));
            if (n == saveAt) {
                platform.answerFile(programPath("saved.map"));
                ASSERT_TRUE(form->mnuSaveAs());
                // Taken after the push above, so it names the state that was written, even when
                // this edit changed nothing.
                saved = states.size() - 1;
            }
        }
        // An unused answer would be taken by a later question and lead the rest of the run astray,
        // so this stops the test.
        ASSERT_TRUE(platform.allAnswersUsed());
        EXPECT_EQ(form->document().history().count(), int(states.size() - 1)) << "one step per edit that changed something";

        for (std::size_t n = states.size() - 1; n > 0; --n) {
            ASSERT_TRUE(undo.isEnabled());
            undo.trigger();
            ASSERT_EQ(shown(*form), states[n - 1]) << "undo to state " << n - 1;
            // Only the state that was saved counts as unmodified, whether it is reached by editing
            // or by undoing.
            EXPECT_EQ(form->document().isModified(), n - 1 != saved) << "state " << n - 1;
        }
        EXPECT_FALSE(undo.isEnabled());
        platform.answerFile(programPath("undone.map"));
        ASSERT_TRUE(form->mnuSaveAs());
        // The comparison is byte for byte, so the short last row must come back short and not
        // padded to full width.
        EXPECT_EQ(readBytes(programFile("undone.map")), start6x4) << "undoing every edit gives the start";

        for (std::size_t n = 1; n < states.size(); ++n) {
            ASSERT_TRUE(redo.isEnabled());
            redo.trigger();
            ASSERT_EQ(shown(*form), states[n]) << "redo to state " << n;
            // Saving undone.map moved the saved mark to state 0, so each state reached here, from
            // 1 up, is modified again, including the one saved during the edits.
            EXPECT_EQ(form->document().isModified(), n != 0) << "the start was saved last";
        }
        EXPECT_FALSE(redo.isEnabled());

        // A new edit after undos leaves nothing to redo.
        undo.trigger();
        undo.trigger();
        const Shown before = shown(*form);
        // The position two undos below the top. The two edits that follow must replace the steps
        // above it.
        const int at = form->document().history().stack().index();
        dropChangesIfAsked();
        platform.answerInput("9");
        platform.answerInput("7");
        form->mnuNew();
        pickBlock(3, 2);
        clickCell(0, Qt::LeftButton);
        EXPECT_FALSE(redo.isEnabled());
        // Triggered although disabled: it must bring nothing back, which the two checks at the end
        // would show.
        redo.trigger();
        while (form->document().history().stack().index() > at)
            undo.trigger();
        EXPECT_EQ(shown(*form), before);
        // The steps up to this position plus New and the one-cell stroke. With the dropped steps
        // still there the count would be higher.
        EXPECT_EQ(form->document().history().count(), at + 2);
        std::filesystem::remove(programFile("saved.map"));
    }
}

// The map at start is 20 × 20, so cells 41 to 45 lie side by side in the third row. The point (70,
// 40) falls in block column 2, row 1, whose code is "21".
TEST_F(MapUndo, ADragPaintsEveryCellPassedAndOneUndoTakesTheStrokeBack)
{
    start();
    palette().pressPalette({70, 40});
    const Shown before = shown(*form);
    pressCell(41, Qt::LeftButton);
    EXPECT_EQ(codes()[41], "21") << "the press paints at once";
    movePointerTo(42, Qt::LeftButton);
    movePointerTo(44, Qt::LeftButton); // passes over 43
    // Going back over a painted cell must neither clear it nor start a second step.
    movePointerTo(43, Qt::LeftButton); // passed already
    movePointerTo(45, Qt::LeftButton);
    releaseOver(45, Qt::LeftButton);
    for (int i = 40; i <= 46; ++i)
        EXPECT_EQ(codes()[std::size_t(i)], i == 40 || i == 46 ? "00" : "21") << "cell " << i;
    EXPECT_EQ(cellColour(43), blockColour(2, 1));

    movePointerTo(60, Qt::NoButton);
    clickCell(80, Qt::LeftButton);
    EXPECT_EQ(codes()[60], "00") << "a move without a button paints nothing";
    EXPECT_EQ(codes()[80], "21") << "a click is a stroke of one cell";

    form->mnuUndo();
    EXPECT_EQ(codes()[80], "00");
    EXPECT_EQ(codes()[41], "21") << "each stroke is a step";
    form->mnuUndo();
    // The map at start shows the built-in picture in its cells, not the block of their code. Undo
    // redraws the cells it restores, so these six now show block (0, 0) while the others keep the
    // first picture.
    Shown undone = before;
    for (const int i : {41, 42, 43, 44, 45, 80})
        undone.pictures[std::size_t(i)] = palette().blockPicture(0, 0).cacheKey();
    EXPECT_EQ(shown(*form), undone) << "one undo takes the five cells back, each showing its code's block";
    EXPECT_FALSE(form->menuItem("mnuUndo")->isEnabled());

    form->menuItem("mnuRedo")->trigger();
    for (int i = 41; i <= 45; ++i)
        EXPECT_EQ(cellColour(i), blockColour(2, 1)) << "cell " << i;
}

// A press changes the map at once, before the release ends the stroke, so the document must
// already count as modified in between.
TEST_F(MapUndo, AStrokeStillBeingDrawnIsAChangeThatTheCloseAsksAbout)
{
    start();
    palette().pressPalette({70, 40});
    pressCell(41, Qt::LeftButton);
    movePointerTo(42, Qt::LeftButton);
    platform.answerMessage(MessageAnswer::cancel);
    form->close();
    EXPECT_EQ(platform.callsOf(Kind::messageBox).size(), 1u) << "the button is still held";
    EXPECT_FALSE(platform.ended());
    // The map has no file yet, so Yes is followed by a file dialog.
    platform.answerMessage(MessageAnswer::yes);
    platform.answerFile(programPath("saved.map"));
    form->close();
    EXPECT_TRUE(platform.ended());
    const auto saved = parseMap(readBytes(programFile("saved.map"))).map;
    EXPECT_EQ(saved->Item(41)->Image(), "21");
    EXPECT_EQ(saved->Item(42)->Image(), "21");
}

// The right press starts a rectangle, and the left press comes while it is still being drawn.
// Neither may change a code or add a step.
TEST_F(MapUndo, ARightDragOrADragWhileDrawingARectanglePaintsNothing)
{
    start();
    palette().pressPalette({70, 40});
    pressCell(3, Qt::RightButton);
    movePointerTo(4, Qt::RightButton);
    releaseOver(4, Qt::RightButton);
    pressCell(5, Qt::LeftButton); // while drawing: hides the outline only
    movePointerTo(6, Qt::LeftButton);
    releaseOver(6, Qt::LeftButton);
    EXPECT_EQ(codes(), std::vector<std::string>(400, "00"));
    EXPECT_FALSE(form->menuItem("mnuUndo")->isEnabled());
}

TEST_F(MapUndo, UndoAndRedoKeepTheDeclaredMenusAndTheirOwnKeys)
{
    start();
    const QAction& undo = *form->menuItem("mnuUndo");
    const QAction& redo = *form->menuItem("mnuRedo");
    EXPECT_EQ(undo.shortcuts(), QList<QKeySequence>{QKeySequence("Alt+Backspace")});
    EXPECT_EQ(redo.shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    // Zoom holds the usual undo key, which is why Undo is reached by Alt+Backspace alone.
    EXPECT_EQ(form->menuItem("mnuZoom")->shortcut(), QKeySequence("Ctrl+Z")) << "Ctrl+Z stays Zoom";
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(redo.isEnabled());
    palette().pressPalette({70, 40});
    clickCell(0, Qt::LeftButton);
    EXPECT_TRUE(undo.isEnabled());
    form->mnuUndo();
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_TRUE(redo.isEnabled());
}

// The saved mark belongs to a position in the history: saved after step 1, the map is modified at
// step 0 and unmodified again once redo returns to step 1.
TEST_F(MapUndo, SavingIsNoStepAndMarksTheMapSaved)
{
    start();
    EXPECT_FALSE(form->document().isModified());
    palette().pressPalette({70, 40});
    clickCell(0, Qt::LeftButton);
    EXPECT_TRUE(form->document().isModified());
    platform.answerFile(programPath("a.map"));
    ASSERT_TRUE(form->mnuSaveAs());
    EXPECT_FALSE(form->document().isModified());
    EXPECT_EQ(form->document().history().count(), 1) << "saving adds no step";
    form->mnuUndo();
    EXPECT_TRUE(form->document().isModified());
    form->mnuRedo();
    EXPECT_FALSE(form->document().isModified());

    palette().pressPalette({70, 40});
    clickCell(0, Qt::LeftButton);
    EXPECT_FALSE(form->document().isModified()) << "a cell that already shows the tile is no change";
}

// The file name and the saved mark travel with the step, so undoing New restores them together
// with the map.
TEST_F(MapUndo, UndoingNewGivesBackTheMapsFile)
{
    start();
    platform.answerFile(programPath("a.map"));
    ASSERT_TRUE(form->mnuSaveAs());
    platform.answerInput("3");
    platform.answerInput("2");
    form->mnuNew();
    EXPECT_EQ(form->document().fileName(), "");
    form->mnuUndo();
    EXPECT_EQ(form->document().fileName(), programPath("a.map").toStdString());
    EXPECT_FALSE(form->document().isModified()) << "the map is its file again";
    form->mnuRedo();
    EXPECT_EQ(form->document().fileName(), "");
    EXPECT_TRUE(form->document().isModified());
}

// The question before New, Open and the close button throw unsaved changes away.
TEST_F(MapUndo, TheQuestionBeforeUnsavedChangesAreThrownAway)
{
    // The folder "missing" is not created, so writing there fails and the form reports it in a
    // second message box.
    const QString unwritable = programPath("missing/folder.map");
    struct Answer {
        const char* what;
        MessageAnswer answer;
        std::optional<QString> saveAs; // the dialog's answer after Yes, for a map without a file
        bool goesOn;
    };
    const Answer answers[] = {
        {"Cancel", MessageAnswer::cancel, {}, false},
        {"No", MessageAnswer::no, {}, true},
        {"Yes, then a cancelled dialog", MessageAnswer::yes, std::nullopt, false},
        {"Yes, then a file that cannot be written", MessageAnswer::yes, unwritable, false},
        {"Yes, then a file", MessageAnswer::yes, programPath("saved.map"), true},
    };
    // One way to throw the map away: the answers it needs once the question is settled, how to
    // start it, and how to tell that it went through.
    struct Command {
        const char* what;
        std::function<void()> scriptAfterQuestion;
        std::function<void()> run;
        std::function<bool()> wentOn;
    };
    // Two columns here, three for New and twenty at start, so the column count alone tells which
    // map is showing.
    writeBytes(programFile("other.map"), "2\r\n1\r\n1010\r\n");
    const Command commands[] = {
        {"New", [this] { platform.answerInput("3"), platform.answerInput("2"); },
            [this] { form->menuItem("mnuNew")->trigger(); }, [this] { return form->currentMap()->Cols() == 3; }},
        {"Open", [this] { platform.answerFile(programPath("other.map")); },
            [this] { form->menuItem("mnuOpen")->trigger(); }, [this] { return form->currentMap()->Cols() == 2; }},
        {"the close button", [] {}, [this] { form->close(); },
            [this] { return platform.ended() && !form->isVisible(); }},
    };
    for (const Command& command : commands) {
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(command.what) + ", " + a.what);
            // Removed before each of the 15 runs, so a file found afterwards was written by that
            // run.
            std::filesystem::remove(programFile("saved.map"));
            // A fresh platform drops the recorded calls, leftover answers and the ended state of
            // the run before.
            platform = ScriptedPlatform("BrannicOskaro", folder.path());
            start();
            palette().pressPalette({70, 40});
            clickCell(7, Qt::LeftButton);
            platform.answerMessage(a.answer);
            if (a.answer == MessageAnswer::yes)
                platform.answerFile(a.saveAs);
            if (a.saveAs == unwritable)
                platform.answerMessage(MessageAnswer::ok);
            // Queued only if the command goes on; after a refusal these answers would stay unused
            // and fail the last check.
            if (a.goesOn)
                command.scriptAfterQuestion();
            command.run();

            const auto boxes = platform.callsOf(Kind::messageBox);
            // The question is the first box; a failed save adds another after it.
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes[0].prompt, "Do you want to save your changes to the new map ?");
            EXPECT_EQ(boxes[0].title, "BrannicOskaro");
            EXPECT_EQ(boxes[0].buttons, 3);
            EXPECT_EQ(command.wentOn(), a.goesOn);
            if (!a.goesOn) {
                EXPECT_EQ(codes()[7], "21") << "the map stays as it was";
                EXPECT_FALSE(platform.ended());
            }
            const bool written = a.saveAs == programPath("saved.map");
            ASSERT_EQ(std::filesystem::exists(programFile("saved.map")), written);
            if (written) {
                EXPECT_EQ(parseMap(readBytes(programFile("saved.map"))).map->Item(7)->Image(), "21") << "saved first";
            }
            EXPECT_TRUE(platform.allAnswersUsed());
        }
    }
}

TEST_F(MapUndo, TheQuestionNamesTheFileAndIsNotAskedWithoutChanges)
{
    start();
    openMap("start.map", start6x4);
    platform.answerFile(programPath("start.map"));
    form->mnuOpen();
    // Undo right after opening must do nothing, as the read map is the start of its history.
    form->mnuUndo();
    EXPECT_TRUE(platform.messages().empty()) << "no question for a map as it was read";

    palette().pressPalette({70, 40});
    clickCell(0, Qt::LeftButton);
    platform.answerMessage(MessageAnswer::cancel);
    form->mnuNew();
    EXPECT_EQ(platform.messages().back(), "Do you want to save your changes to the map “" + programPath("start.map") + "” ?");
    form->mnuUndo();
    // Cancels the size input. New reaches it without a question because the undo brought the map
    // back to its saved state.
    platform.answerInput(std::nullopt);
    form->mnuNew();
    EXPECT_EQ(platform.messages().size(), 1u) << "undoing back to the file's state leaves nothing unsaved";

    platform.answerMessage(MessageAnswer::yes);
    clickCell(0, Qt::LeftButton);
    form->close();
    EXPECT_EQ(platform.callsOf(Kind::showSave).size(), 0u) << "Save writes the map's own file";
    EXPECT_TRUE(platform.ended());
    // The header "6\r\n4\r\n" takes six bytes, so offset 6 is the code of the first cell, which
    // was "00".
    EXPECT_EQ(readBytes(programFile("start.map")).substr(6, 2), "21");
}

// With a small budget the oldest steps go first; the ones that remain must still undo to the right
// states, and the count must stay correct for strokes added later.
TEST_F(MapUndo, TheHistoryDropsTheOldestStepsPastItsMemoryBudget)
{
    start();
    UndoHistory& history = form->document().history();
    // Room for about four whole-map fills.
    history.setBudget(4 * (UndoHistory::bytesPerStep + 12 * 400));
    // Cells 0 and 399 are opposite corners, so each fill covers all 400 cells.
    clickCell(0, Qt::RightButton);
    clickCell(399, Qt::RightButton);
    std::vector<Shown> states{shown(*form)};
    for (int n = 0; n < 12; ++n) {
        // Each fill changes every code: the first gives no cell "00".
        palette().pressPalette({32 * ((n + 1) % 4) + 5, 32 * ((n + 1) % 3) + 5});
        form->mnuFill();
        states.push_back(shown(*form));
    }
    EXPECT_LE(history.keptBytes(), history.budget());
    const int kept = history.count();
    EXPECT_GE(kept, 2);
    EXPECT_LT(kept, 12);

    // A stroke after the oldest steps were dropped is still one step.
    palette().pressPalette({70, 40});
    pressCell(0, Qt::LeftButton);
    movePointerTo(1, Qt::LeftButton);
    movePointerTo(2, Qt::LeftButton);
    releaseOver(2, Qt::LeftButton);
    EXPECT_EQ(history.count(), kept + 1);
    form->mnuUndo();
    EXPECT_EQ(shown(*form), states.back());

    for (int n = 0; n < kept; ++n)
        form->mnuUndo();
    EXPECT_FALSE(form->menuItem("mnuUndo")->isEnabled());
    // There are 13 states for 12 fills. If four steps were kept, the oldest reachable state would
    // be 13 - 1 - 4 = 8, the map after the eighth fill.
    EXPECT_EQ(shown(*form), states[states.size() - 1 - std::size_t(kept)]) << "the kept steps undo as before";
    EXPECT_TRUE(form->document().isModified()) << "the saved start was among the dropped steps";
}

} // namespace
