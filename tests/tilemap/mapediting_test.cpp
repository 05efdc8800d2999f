/*
 * Drives the editor's window through clicks, pointer moves and menu commands, with every dialog
 * answered in advance, and checks the codes in the map together with the pictures and the outline
 * in the grid. A palette press sets the tile that left clicks and fills use. Two right clicks set
 * the corners of a selection, which fills read later, even after the map has changed size. Answers
 * have to be queued before the command that asks for them.
 */
#include "tilemapfixture.h"

#include "bmp.h"
#include "builtinpictures.h"
#include "paletteimage.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>

#include <set>

namespace {

using MapEditing = TileMapTest;
using platform::MessageAnswer;
using Kind = ScriptedPlatform::Kind;

// The palette pixel of block (2, 1) of the 128 × 96 test palette.
const QPoint block21(70, 40);

// The cells of a 20-column map whose code is `code`.
std::set<int> cellsWith(const std::vector<std::string>& codes, const std::string& code)
{
    // Gives a set, so a test can compare it whole and catch cells painted by mistake as well as
    // cells left out.
    std::set<int> found;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code)
            found.insert(int(i));
    return found;
}

// The cells from `from` to `to`, each included.
std::set<int> run(int from, int to)
{
    std::set<int> cells;
    for (int i = from; i <= to; ++i)
        cells.insert(i);
    return cells;
}

std::set<int> join(std::initializer_list<std::set<int>> parts)
{
    std::set<int> all;
    for (const auto& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

QRect cellsFrom(const CellGrid::Cell& topLeft, const CellGrid::Cell& bottomRight)
{
    // A QRect's bottom right is its last pixel inside, so both corner cells are covered in full.
    // With 32-pixel cells 22 and 64 on 20 columns give a square of 96 pixels from (64, 32).
    return QRect(topLeft.rect.topLeft(), bottomRight.rect.bottomRight());
}

TEST_F(MapEditing, ALeftClickPaintsTheCellWithTheCurrentTile)
{
    start();
    clickCell(3, Qt::LeftButton);
    EXPECT_EQ(codes()[3], "00");
    EXPECT_EQ(cellColour(3), blockColour(0, 0)) << "before any pick a cell gets the block of its code 00";

    // The point (70, 40) lies in block (2, 1) of 32-pixel blocks, and the code names the column
    // first and then the row: "21".
    palette().pressPalette(block21);
    clickCell(45, Qt::LeftButton);
    EXPECT_EQ(codes()[45], "21");
    EXPECT_EQ(cellColour(45), blockColour(2, 1));
    clickCell(46, Qt::MiddleButton);
    EXPECT_EQ(codes()[46], "00") << "only the left button paints";
    EXPECT_EQ(cell(46).picture, builtInTilePicture());
    // The whole map is searched, so a click that also painted a neighbour would fail here.
    EXPECT_EQ(cellsWith(codes(), "21"), std::set<int>{45});
}

TEST_F(MapEditing, TwoRightClicksCommitARectangleThatFillSelectionWithFills)
{
    struct Case {
        int first, second;
        int topLeft, bottomRight;
        std::set<int> filled;
    };
    // The clicks may come in any order, as the corners are sorted by column and by row. 27 is
    // column 7 of row 1 and 43 is column 3 of row 2, so the selection runs from 23 to 47, though
    // neither cell was clicked.
    const Case cases[] = {
        {64, 22, 22, 64, join({run(22, 24), run(42, 44), run(62, 64)})},
        {27, 43, 23, 47, join({run(23, 27), run(43, 47)})},
        {5, 5, 5, 5, {5}},
    };
    for (const Case& c : cases) {
        start();
        palette().pressPalette(block21);
        clickCell(c.first, Qt::RightButton);
        // cadre() is true only between the first and the second right click; the second one
        // commits the rectangle.
        EXPECT_TRUE(form->cadre());
        EXPECT_TRUE(form->imgTile()->outline().visible);
        EXPECT_EQ(form->imgTile()->outline().rect, cell(c.first).rect) << "the outline starts on the first cell";
        movePointerTo(c.second);
        clickCell(c.second, Qt::RightButton);
        EXPECT_FALSE(form->cadre());
        EXPECT_EQ(form->selStartIndex(), c.topLeft);
        EXPECT_EQ(form->selEndIndex(), c.bottomRight);
        EXPECT_TRUE(form->imgTile()->outline().visible);
        EXPECT_EQ(form->imgTile()->outline().rect, cellsFrom(cell(c.topLeft), cell(c.bottomRight)));

        form->menuItem("mnuFill")->trigger();
        EXPECT_EQ(cellsWith(codes(), "21"), c.filled) << c.first << " then " << c.second;
        for (const int i : c.filled)
            EXPECT_EQ(cellColour(i), blockColour(2, 1)) << "cell " << i;
        // The cell left of the top-left corner lies outside the fill in all three cases and must
        // keep its first picture.
        EXPECT_EQ(cell(c.topLeft - 1).picture, builtInTilePicture());
        EXPECT_TRUE(form->imgTile()->outline().visible) << "filling leaves the outline";
    }
}

TEST_F(MapEditing, TheOutlineFollowsThePointerWhileARectangleIsDrawn)
{
    start();
    movePointerTo(30);
    EXPECT_FALSE(form->imgTile()->outline().visible) << "no outline before a right click";
    clickCell(64, Qt::RightButton);
    struct Case {
        int over;
        int topLeft, bottomRight;
    };
    // The first corner stays at 64, column 4 of row 3, while the pointer moves to any side of it.
    // Over 81, column 1 of row 4, the outline spans columns 1 to 4 of rows 3 and 4, so from cell
    // 61 to cell 84.
    const Case cases[] = {{22, 22, 64}, {66, 64, 66}, {4, 4, 64}, {100, 60, 104}, {81, 61, 84}};
    for (const Case& c : cases) {
        movePointerTo(c.over);
        EXPECT_EQ(form->imgTile()->outline().rect, cellsFrom(cell(c.topLeft), cell(c.bottomRight))) << "over " << c.over;
    }

    // The zoom changes while the rectangle is being drawn. Cells are now 48 pixels, so cell 22
    // begins at (96, 48) and the three columns and rows up to cell 64 follow the new size.
    form->setZoomFactor(3);
    form->ResizeView();
    movePointerTo(22);
    EXPECT_EQ(form->imgTile()->outline().rect, QRect(96, 48, 3 * 48, 3 * 48)) << "whole cells at the zoom in force";

    // This click commits the first rectangle, so the press on cell 0 begins a new one. Corners are
    // set by presses alone: dragging to 42 and letting go there leaves the drawing open.
    clickCell(22, Qt::RightButton);
    pressCell(0, Qt::RightButton);
    movePointerTo(42, Qt::RightButton);
    EXPECT_EQ(form->imgTile()->outline().rect, cellsFrom(cell(0), cell(42))) << "a held button does not hold the outline";
    releaseOver(42, Qt::RightButton);
    EXPECT_TRUE(form->cadre()) << "a release sets no corner";
}

TEST_F(MapEditing, ALeftClickWhileDrawingPaintsNothingAndHidesTheOutline)
{
    start();
    palette().pressPalette(block21);
    clickCell(64, Qt::RightButton);
    movePointerTo(22);
    // The click is used up by hiding the outline. The first corner, 64, is not forgotten, so the
    // right click on 22 further down still commits 22 to 64.
    clickCell(30, Qt::LeftButton);
    EXPECT_EQ(codes()[30], "00");
    EXPECT_FALSE(form->imgTile()->outline().visible);
    EXPECT_TRUE(form->cadre());
    movePointerTo(23);
    EXPECT_FALSE(form->imgTile()->outline().visible) << "the drawing goes on unseen";
    clickCell(22, Qt::RightButton);
    EXPECT_EQ(form->selStartIndex(), 22);
    EXPECT_EQ(form->selEndIndex(), 64);

    clickCell(99, Qt::LeftButton);
    EXPECT_EQ(codes()[99], "21") << "once committed, a left click paints again";
}

TEST_F(MapEditing, AQuickDoubleRightClickCommitsAOneCellRectangle)
{
    start();
    CellGrid& grid = *form->imgTile();
    const QPointF at = QRectF(cell(7).rect).center();
    // The held buttons are those down after the event, so a release passes none.
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent event(type, at, grid.mapToGlobal(at), Qt::RightButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&grid, &event);
    };
    send(QEvent::MouseButtonPress, Qt::RightButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // Qt sends the second press of a quick pair as a double click and not as a press. A grid that
    // heeded only presses would miss the second corner and leave the drawing open.
    send(QEvent::MouseButtonDblClick, Qt::RightButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_FALSE(form->cadre());
    EXPECT_EQ(form->selStartIndex(), 7);
    EXPECT_EQ(form->selEndIndex(), 7);
}

TEST_F(MapEditing, FillSelectionWithoutACommittedRectangle)
{
    struct Case {
        const char* what;
        std::vector<int> rightClicks;
        std::set<int> filled;
    };
    // Fill reads both corners as they stand, committed or not. They begin at cell 0. A third right
    // click moves only the top left: with 2 and the old 64 it fills columns 2 to 4 of rows 0 to 3,
    // while 100 lies in row 5, below row 3 of cell 64, and gives no area.
    const Case cases[] = {
        {"before any rectangle", {}, {0}},
        {"while drawing, from the first corner to the last commit's bottom-right", {64, 22, 2},
            join({run(2, 4), run(22, 24), run(42, 44), run(62, 64)})},
        {"while drawing below the last commit", {64, 22, 100}, {}},
    };
    for (const Case& c : cases) {
        start();
        palette().pressPalette(block21);
        for (const int index : c.rightClicks)
            clickCell(index, Qt::RightButton);
        form->mnuFill();
        EXPECT_EQ(cellsWith(codes(), "21"), c.filled) << c.what;
    }
}

TEST_F(MapEditing, FillSelectionLeavesOutCellsTheMapNoLongerHas)
{
    start();
    clickCell(0, Qt::RightButton);
    clickCell(399, Qt::RightButton);
    // No answer about unsaved changes is queued, since selecting cells does not modify the map.
    platform.answerInput("5");
    platform.answerInput("5");
    form->mnuNew();
    palette().pressPalette(block21);
    // The old corners 0 and 399 are read on 5 columns: 399 is column 4 of row 79, which is cut to
    // the five rows there are, so all 25 cells are filled.
    form->mnuFill();
    EXPECT_EQ(codes(), std::vector<std::string>(25, "21"));
    // The grid had 400 cells; those beyond the smaller map are hidden.
    EXPECT_FALSE(cell(25).visible);
    EXPECT_EQ(cellColour(24), blockColour(2, 1));
}

TEST_F(MapEditing, ADoubleClickOnThePaletteFillsTheSelectionWithTheBlockUnderIt)
{
    start();
    clickCell(21, Qt::RightButton);
    clickCell(42, Qt::RightButton);
    PaletteImage& picture = *palette().Palette2();
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(block21), picture.mapToGlobal(QPointF(block21)), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&picture, &event);
    };
    // A real double click reaches a widget as these four events, so the test sends the first press
    // and release as well.
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(cellsWith(codes(), "21"), (std::set<int>{21, 22, 41, 42}));
    EXPECT_EQ(cellColour(41), blockColour(2, 1));
}

TEST_F(MapEditing, ClearPaintsEveryCellWithTheFirstBlock)
{
    // A block other than the first is picked and a selection filled, so that Clear has codes, a
    // current tile and a preview to set back.
    start();
    palette().pressPalette(block21);
    clickCell(64, Qt::RightButton);
    clickCell(22, Qt::RightButton);
    form->mnuFill();
    form->menuItem("mnuClear")->trigger();
    EXPECT_EQ(codes(), std::vector<std::string>(400, "00"));
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(cellColour(i), blockColour(0, 0)) << "cell " << i;
    EXPECT_EQ(palette().Tag(), "00") << "block (0, 0) becomes the current tile";
    EXPECT_EQ(colourAt(palette().previewPicture(), 5, 5), blockColour(0, 0));
    // The current tile is also kept in temp.bmp, which must follow the change to block (0, 0).
    EXPECT_EQ(core::decodeBmp(readBytes(programFile("temp.bmp"))).picture.pixel(5, 5), blockColour(0, 0));
    EXPECT_EQ(form->selStartIndex(), 22) << "the selection stays";
    EXPECT_EQ(form->selEndIndex(), 64);
    EXPECT_TRUE(platform.callsOf(Kind::messageBox).empty() && platform.callsOf(Kind::inputBox).empty()) << "no question";
}

TEST_F(MapEditing, NewMakesABlankMapOfTheSizesAnswered)
{
    start();
    // The map is saved under a name first, so that the empty file name checked after New shows
    // that it was dropped.
    platform.answerFile(programPath("kept.map"));
    form->mnuSaveAs();
    palette().pressPalette(block21);
    // This unsaved change makes New ask about saving before it asks for sizes, hence the "no"
    // queued ahead of the two numbers.
    clickCell(5, Qt::LeftButton);
    // Kept only to compare addresses: New must resize this very map and not put another in its
    // place.
    const MAP* map = form->currentMap().get();

    platform.answerMessage(MessageAnswer::no);
    platform.answerInput("30");
    platform.answerInput("10");
    form->menuItem("mnuNew")->trigger();
    const auto boxes = platform.callsOf(Kind::inputBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].prompt, "Enter the number of columns for the new map :");
    EXPECT_EQ(boxes[0].title, "Columns");
    EXPECT_EQ(boxes[0].defaultText, "");
    EXPECT_EQ(boxes[1].prompt, "Enter the number of lines for the new map :");
    EXPECT_EQ(boxes[1].title, "Lines");
    EXPECT_EQ(boxes[1].defaultText, "");

    EXPECT_EQ(form->currentMap().get(), map) << "the window goes on with the same map";
    EXPECT_EQ(map->Cols(), 30);
    EXPECT_EQ(map->Rows(), 10);
    EXPECT_EQ(codes(), std::vector<std::string>(300, "00"));
    // The grid still has the 400 cells of the 20 × 20 map, of which 30 × 10 needs the first 300.
    for (int i = 0; i < 400; ++i) {
        ASSERT_EQ(cell(i).visible, i < 300) << "cell " << i;
        if (i < 300) {
            ASSERT_EQ(cellColour(i), blockColour(0, 0)) << "cell " << i;
        }
    }
    // On 30 columns cell 30 is the first of the second row; on the old 20 it was in the middle of
    // that row.
    EXPECT_EQ(cell(30).rect, QRect(0, 32, 32, 32));
    EXPECT_EQ(palette().Tag(), "00");
    EXPECT_EQ(form->mapFileName(), "") << "a new map has no file yet";

    // The blank map counts as unsaved, so the question comes again. 25 × 20 is 500 cells, which
    // makes the grid grow past its 400.
    platform.answerMessage(MessageAnswer::no);
    platform.answerInput("25");
    platform.answerInput("20");
    form->mnuNew();
    EXPECT_EQ(form->imgTile()->cellCount(), 500);
    EXPECT_EQ(cellColour(499), blockColour(0, 0));
    EXPECT_EQ(platform.messages().size(), 2u) << "only the questions about unsaved changes";
}

TEST_F(MapEditing, NewRefusesAnswersThatAreNoSizesAndChangesNothing)
{
    struct Case {
        std::vector<std::optional<QString>> answers;
        QString message; // empty: none
    };
    // No value stands for a cancelled box, which ends New in silence, while an empty text is an
    // answer and gets a message. A bad column count stops before the lines are asked. In the last
    // case each size is in range, but their product, 40000, is not.
    const Case cases[] = {
        {{std::nullopt}, {}},
        {{"30", std::nullopt}, {}},
        {{"0"}, "“0” is not a number of columns from 1 to 32767. The map was not changed."},
        {{"-3"}, "“-3” is not a number of columns from 1 to 32767. The map was not changed."},
        {{"abc"}, "“abc” is not a number of columns from 1 to 32767. The map was not changed."},
        {{"40000"}, "“40000” is not a number of columns from 1 to 32767. The map was not changed."},
        {{""}, "No number of columns was given. The map was not changed."},
        {{"30", "0"}, "“0” is not a number of lines from 1 to 32767. The map was not changed."},
        {{"200", "200"}, "A map of 200 columns and 200 lines would have 40000 cells; a map holds at most 32767 cells "
                         "(181 × 181). The map was not changed."},
    };
    start();
    palette().pressPalette(block21);
    // Leaves an unsaved change that each refused New must preserve. The cases share one window, so
    // the question about saving comes every time.
    clickCell(5, Qt::LeftButton);
    const MAP* map = form->currentMap().get();
    for (const Case& c : cases) {
        platform.answerMessage(MessageAnswer::no);
        for (const auto& answer : c.answers)
            platform.answerInput(answer);
        if (!c.message.isEmpty())
            platform.answerMessage(MessageAnswer::ok);
        // Counts the messages so far plus the question about unsaved changes; a refusal adds one
        // more, a cancelled box none.
        const auto shown = platform.messages().size() + 1;
        form->mnuNew();
        EXPECT_TRUE(platform.allAnswersUsed()) << "no further box after the first refused answer";
        const auto messages = platform.messages();
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages.size(), shown);
        } else {
            ASSERT_EQ(messages.size(), shown + 1);
            EXPECT_EQ(messages.back(), c.message);
            EXPECT_EQ(platform.calls().back().buttons, 48);
        }
        // A refusal must leave the same map object, its size, its painted cell and the visible
        // grid.
        EXPECT_EQ(form->currentMap().get(), map);
        EXPECT_EQ(map->Cols(), 20);
        EXPECT_EQ(map->Rows(), 20);
        EXPECT_EQ(codes()[5], "21");
        EXPECT_EQ(cellColour(5), blockColour(2, 1));
        EXPECT_TRUE(cell(399).visible);
    }
}

} // namespace
