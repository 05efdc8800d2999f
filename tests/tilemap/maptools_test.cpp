/*
 * Sends mouse and key events to the map view and the palette, and checks which tool receives them
 * and what the brush, bucket, picker, stamp and random mode do to the map. A tool is chosen by its
 * menu item, the view turns pointer positions into cell events for it, and its edits become steps
 * in the document's undo history. Some checks compare codes, others the colours of drawn cells,
 * since a picture can lag behind its code. A code names a palette block by column, then row, in
 * blocks of 32 pixels: a press at (70, 40) picks column 2, row 1, "21".
 */
#include "tilemapfixture.h"

#include "mapfile.h"
#include "mapview.h"
#include "paletteimage.h"
#include "viewtool.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <map>
#include <vector>

namespace {

using MapTools = TileMapTest;

// Writes down what it is handed.
class RecordingTool : public ViewTool {
public:
    void press(const CellEvent& e) override { events.push_back({"press", e.index, e.button, e.modifiers}); }
    void drag(const CellEvent& e) override { events.push_back({"drag", e.index, e.button, e.modifiers}); }
    void release(const CellEvent& e) override { events.push_back({"release", e.index, e.button, e.modifiers}); }
    void hover(const CellEvent& e) override { events.push_back({"hover", e.index, e.button, e.modifiers}); }
    // Takes X and refuses other keys, so that the test sees what the view does with a key that is
    // used and with one that is not. The key's number is stored in the index field.
    bool key(const QKeyEvent& e) override
    {
        events.push_back({"key", e.key(), Qt::NoButton, e.modifiers()});
        return e.key() == Qt::Key_X;
    }
    void deactivate() override { events.push_back({"deactivate", -1, Qt::NoButton, {}}); }

    struct Event {
        const char* what;
        int index;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool operator==(const Event& o) const
        {
            // The names are compared as strings, because == on two const char pointers compares
            // addresses.
            return std::string(what) == o.what && index == o.index && button == o.button && modifiers == o.modifiers;
        }
    };
    std::vector<Event> events;
};

// sendEvent delivers at once, so the event can live on the stack and its effect is there on
// return. The button is the one that changed, while buttons are those held after the change: a
// release names its button but holds none.
void sendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
    Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(&widget, &event);
}

TEST_F(MapTools, TheViewHandsItsEventsToTheCurrentTool)
{
    start();
    RecordingTool tool;
    // The view is given a pointer to a local. Choosing mnuBrush further down takes the tool away
    // again before it is destroyed, while the form lives on.
    form->tools().setTool(&tool);
    CellGrid& grid = *form->imgTile();
    const QPointF at21 = QRectF(cell(21).rect).center();
    sendMouse(grid, QEvent::MouseButtonPress, at21, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    movePointerTo(23, Qt::LeftButton); // passes over 22
    releaseOver(23, Qt::LeftButton);
    movePointerTo(40);
    EXPECT_FALSE(typeInView(Qt::Key_Y)) << "a key the tool does not take goes on";
    EXPECT_TRUE(typeInView(Qt::Key_X));
    form->menuItem("mnuBrush")->trigger();

    using E = RecordingTool::Event;
    const std::vector<E> expected = {
        {"press", 21, Qt::LeftButton, Qt::ShiftModifier},
        {"hover", 23, Qt::NoButton, Qt::NoModifier}, // the cell under the pointer, not the pressed one
        {"drag", 22, Qt::LeftButton, Qt::NoModifier},
        {"drag", 23, Qt::LeftButton, Qt::NoModifier},
        {"release", 21, Qt::LeftButton, Qt::NoModifier}, // the release belongs to the cell of the press
        {"hover", 40, Qt::NoButton, Qt::NoModifier},
        {"key", Qt::Key_Y, Qt::NoButton, Qt::NoModifier},
        {"key", Qt::Key_X, Qt::NoButton, Qt::NoModifier},
        {"deactivate", -1, Qt::NoButton, {}},
    };
    EXPECT_EQ(tool.events, expected);
    EXPECT_EQ(form->tools().tool(), &form->brush());
    EXPECT_EQ(codes(), std::vector<std::string>(400, "00")) << "the recording tool edits nothing";
}

TEST_F(MapTools, TheBrushPaintsASquareCentredOnThePointerClippedAtTheEdge)
{
    struct Case {
        int size;
        int cell;
        std::vector<int> painted;
    };
    const std::vector<Case> cases = {
        {1, 45, {45}},
        {3, 45, {24, 25, 26, 44, 45, 46, 64, 65, 66}},
        {3, 0, {0, 1, 20, 21}},
        {3, 399, {378, 379, 398, 399}},
        {5, 19, {17, 18, 19, 37, 38, 39, 57, 58, 59}},
        {9, 210, {}}, // filled below: rows 6 to 14, columns 6 to 14
    };
    // A copy, since the list for size 9 is filled in here: cell 210 is row 10, column 10, and 4
    // cells to each side give 6 to 14. Size 5 at cell 19, the right end of row 0, keeps rows 0 to
    // 2 and columns 17 to 19, 9 of its 25 cells.
    for (Case c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " at " + std::to_string(c.cell));
        start();
        if (c.painted.empty())
            for (int row = 6; row <= 14; ++row)
                for (int col = 6; col <= 14; ++col)
                    c.painted.push_back(row * 20 + col);
        for (int n = 1; n < c.size; n += 2)
            EXPECT_TRUE(typeInView(Qt::Key_BracketRight, "]")) << "the brush takes the key";
        EXPECT_EQ(form->brush().size(), c.size);
        EXPECT_EQ(form->toolStatus(), QString("Brush: %1 × %1").arg(c.size));
        palette().pressPalette({70, 40});
        clickCell(c.cell, Qt::LeftButton);
        std::vector<std::string> expected(400, "00");
        for (const int painted : c.painted)
            expected[std::size_t(painted)] = "21";
        EXPECT_EQ(codes(), expected);
        EXPECT_EQ(form->document().history().count(), 1);
    }
}

TEST_F(MapTools, BrushSizesStopAtOneAndNine)
{
    start();
    // Four presses reach 9 and two more change nothing. The single step back then gives 7, so
    // presses at the limit are not saved up.
    for (int n = 0; n < 6; ++n)
        typeInView(Qt::Key_BracketRight, "]");
    EXPECT_EQ(form->brush().size(), 9);
    typeInView(Qt::Key_BracketLeft, "[");
    EXPECT_EQ(form->brush().size(), 7);
    for (int n = 0; n < 6; ++n)
        typeInView(Qt::Key_BracketLeft, "[");
    EXPECT_EQ(form->brush().size(), 1);
    EXPECT_EQ(form->toolStatus(), "Brush: 1 × 1");
}

TEST_F(MapTools, TheBrushOutlineFollowsThePointer)
{
    start();
    typeInView(Qt::Key_BracketRight, "]");
    movePointerTo(45);
    // The square round cell 45 runs from cell 24, one up and left, to cell 66, one down and right.
    EXPECT_EQ(form->brush().previewRect(), cell(24).rect.united(cell(66).rect));
    movePointerTo(0);
    EXPECT_EQ(form->brush().previewRect(), cell(0).rect.united(cell(21).rect)) << "clipped at the edge";
}

TEST_F(MapTools, AStrokeOfSquaresIsOneStepThatUndoAndRedoTakeBackWhole)
{
    start();
    const std::string start6x4 = "6\r\n4\r\n001020304050\r\n01112131A3F0\r\n020406080A0C\r\n313233343536\r\n";
    openMap("start.map", start6x4);
    typeInView(Qt::Key_BracketRight, "]");
    palette().pressPalette({70, 40});
    // The squares round 7, 8 and 14 cover columns 0 to 2 of rows 0 to 2, then columns 1 to 3 of
    // the same rows, then columns 1 to 3 of rows 1 to 3. Cell 8 lies in all three, so its old code
    // has to be the one from before the first.
    pressCell(7, Qt::LeftButton);
    movePointerTo(8, Qt::LeftButton);
    movePointerTo(14, Qt::LeftButton);
    releaseOver(14, Qt::LeftButton);
    EXPECT_EQ(form->document().history().count(), 1) << "the stroke is one step";
    platform.answerFile(programPath("painted.map"));
    ASSERT_TRUE(form->mnuSaveAs());
    const std::string painted = readBytes(programFile("painted.map"));
    EXPECT_EQ(painted, "6\r\n4\r\n212121214050\r\n21212121A3F0\r\n212121210A0C\r\n312121213536\r\n");

    form->mnuUndo();
    EXPECT_EQ(formatMap(*form->currentMap()), start6x4) << "a cell painted twice in the stroke goes back to its code";
    // Cells undone show the blocks of their codes "00", "10", "11" and "32".
    const std::vector<std::pair<int, std::pair<int, int>>> blocks = {{0, {0, 0}}, {1, {1, 0}}, {7, {1, 1}}, {19, {3, 2}}};
    for (const auto& [i, block] : blocks)
        EXPECT_EQ(cellColour(i), blockColour(block.first, block.second)) << "cell " << i;
    form->mnuRedo();
    EXPECT_EQ(formatMap(*form->currentMap()), painted);
    EXPECT_EQ(cellColour(14), blockColour(2, 1));
}

TEST_F(MapTools, UndoStepsHoldTheCodesAndNoPictures)
{
    start();
    palette().pressPalette({70, 40});
    clickCell(5, Qt::LeftButton);
    const UndoHistory& history = form->document().history();
    // A cell picture alone is 31 × 31 × 4 bytes.
    EXPECT_LT(history.keptBytes(), UndoHistory::bytesPerStep + 400);
    clickCell(0, Qt::RightButton);
    clickCell(399, Qt::RightButton);
    form->mnuFill();
    // The fill holds 400 cells, allowed 12 bytes each, with the same 400 to spare as before.
    // Pictures would need 400 × 3844 bytes, some 1.5 million.
    EXPECT_LT(history.keptBytes(), 2 * UndoHistory::bytesPerStep + 400 + 12 * 400);
}

// Counts the paint events of a widget and the places they paint.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    // Returning false lets the event go on to the widget, which still draws itself. The regions
    // are joined, so a redraw split over several paint events gives one area.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted |= static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

TEST_F(MapTools, APaintRedrawsItsCellFromBlocksCutOnce)
{
    start();
    palette().pressPalette({70, 40});
    clickCell(5, Qt::LeftButton);
    QCoreApplication::processEvents();
    const int cuts = palette().blocks().cuts();
    // The pointer goes to the cell and its events are run before the watch begins, so that the
    // redraw of the moving brush outline is not counted with the paint.
    movePointerTo(47);
    QCoreApplication::processEvents();
    PaintWatch watch(*form->imgTile());
    clickCell(47, Qt::LeftButton);
    // Qt holds redraws back until the event loop runs, so the watch sees the paint after this.
    QCoreApplication::processEvents();
    EXPECT_EQ(palette().blocks().cuts(), cuts) << "the block was cut once";
    EXPECT_EQ(watch.painted.boundingRect(), cell(47).rect) << "one cell drawn";
    EXPECT_EQ(cellColour(47), blockColour(2, 1));

    form->mnuUndo();
    EXPECT_EQ(palette().blocks().cuts(), cuts + 1) << "block (0, 0) of the undone cell, cut once";
    form->mnuRedo();
    form->mnuUndo();
    EXPECT_EQ(palette().blocks().cuts(), cuts + 1);

    // 96 × 64 pixels hold three by two blocks, just enough for block (2, 1).
    writePalette(programFile("other.bmp"), 96, 64);
    platform.answerFile(programPath("other.bmp"));
    form->mnuLoadPal();
    EXPECT_EQ(cellColour(5), blockColour(2, 1)) << "loading a palette redraws no cell";
    clickCell(48, Qt::LeftButton);
    EXPECT_EQ(palette().blocks().cuts(), cuts + 2) << "a new palette's blocks are cut again";
}

} // namespace

namespace {

class WindowTools : public TileMapTest {
protected:
    // The modifiers go with the release as well as the press, because a tool may act on either:
    // the stamp is taken at a Ctrl release.
    void clickWith(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
    {
        CellGrid& grid = *form->imgTile();
        const QPointF at = QRectF(cell(index).rect).center();
        sendMouse(grid, QEvent::MouseButtonPress, at, button, button, modifiers);
        sendMouse(grid, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    }
    // The press alone switches a block in or out of the random set, so no release is sent.
    void ctrlPressPalette(QPoint pixel)
    {
        QWidget& picture = *palette().Palette2();
        QMouseEvent press(QEvent::MouseButtonPress, pixel, picture.mapToGlobal(QPointF(pixel)), Qt::LeftButton,
            Qt::LeftButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(&picture, &press);
    }
    std::string saved() const { return formatMap(*form->currentMap()); }

    // 4 × 3 cells: a region of "00" that a column of "11" splits, and one "00" apart.
    const std::string map4x3 = "4\r\n3\r\n00110000\r\n00112100\r\n00110021\r\n";
};

TEST_F(WindowTools, TheToolsMenuChoosesOneToolAtATime)
{
    start();
    QAction& brush = *form->menuItem("mnuBrush");
    QAction& bucket = *form->menuItem("mnuBucket");
    QAction& stamp = *form->menuItem("mnuStamp");
    bucket.trigger();
    EXPECT_EQ(form->tools().tool(), &form->toolBox().bucket());
    EXPECT_FALSE(brush.isChecked());
    EXPECT_EQ(form->toolStatus(), "Bucket Fill");
    stamp.trigger();
    EXPECT_FALSE(bucket.isChecked());
    EXPECT_EQ(form->tools().tool(), &form->toolBox().stampTool());
    brush.trigger();
    EXPECT_EQ(form->tools().tool(), &form->toolBox().brush());
    EXPECT_EQ(form->toolStatus(), "Brush: 1 × 1");
    for (QAction* item : {&brush, &bucket, &stamp, form->menuItem("mnuRandom")})
        EXPECT_EQ(item->shortcutContext(), Qt::WidgetShortcut) << item->text().toStdString() << ": while the view has the focus";
}

TEST_F(WindowTools, TheBucketFillsTheRegionOfTheClickedCodeAsOneStep)
{
    start();
    openMap("a.map", map4x3);
    palette().pressPalette({70, 40});
    form->menuItem("mnuBucket")->trigger();
    // From cell 4 the fill reaches 0 and 8; the column of "11" shuts off the other cells of "00".
    clickCell(4, Qt::LeftButton);
    EXPECT_EQ(saved(), "4\r\n3\r\n21110000\r\n21112100\r\n21110021\r\n");
    EXPECT_EQ(cellColour(8), blockColour(2, 1));
    // Cells 2, 3 and 7 join by their sides and cell 10 touches them just at a corner, so a plain
    // fill from cell 2 would leave it out; Shift takes all four.
    clickWith(2, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(saved(), "4\r\n3\r\n21112121\r\n21112121\r\n21112121\r\n") << "Shift: every cell of the code";
    clickCell(0, Qt::LeftButton);
    EXPECT_EQ(form->document().history().count(), 2) << "a fill that changes nothing is no step";
    form->mnuUndo();
    form->mnuUndo();
    EXPECT_EQ(saved(), map4x3);
    form->mnuRedo();
    EXPECT_EQ(saved(), "4\r\n3\r\n21110000\r\n21112100\r\n21110021\r\n");
}

TEST_F(WindowTools, AltClickPicksTheCodeUnderThePointerInEveryTool)
{
    start();
    openMap("a.map", map4x3);
    for (const char* tool : {"mnuBrush", "mnuBucket", "mnuStamp"}) {
        SCOPED_TRACE(tool);
        // Back to "00" in each round, so that the "21" has to come from this tool's pick and not
        // from the round before.
        palette().pressPalette({0, 0});
        form->menuItem(tool)->trigger();
        clickWith(6, Qt::LeftButton, Qt::AltModifier);
        EXPECT_EQ(palette().Tag(), "21");
        EXPECT_EQ(palette().Palette2()->frames(), std::vector<QRect>{QRect(64, 32, 32, 32)}) << "framed as a click frames it";
        EXPECT_EQ(saved(), map4x3) << "the pick paints nothing";
    }
    palette().pressPalette({0, 0});
    form->menuItem("mnuPicker")->trigger();
    clickCell(1, Qt::LeftButton);
    EXPECT_EQ(palette().Tag(), "11");
}

TEST_F(WindowTools, ACtrlReleaseAtTheSecondCornerTakesTheStampThatTheStampToolPaints)
{
    start();
    openMap("a.map", map4x3);
    clickCell(1, Qt::RightButton);
    clickWith(6, Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(form->toolStatus(), "Stamp: 2 × 2 cells");
    EXPECT_EQ(form->selStartIndex(), 1) << "the corners keep their meaning";
    EXPECT_EQ(form->selEndIndex(), 6);
    form->menuItem("mnuStamp")->trigger();
    EXPECT_EQ(form->toolStatus(), "Stamp: 2 × 2 cells");
    // The clicked cell takes the stamp's top left. Cell 10 is in the last row, so the upper half,
    // "11" and "00", lands on 10 and 11, and the lower half falls off the map.
    clickCell(10, Qt::LeftButton);
    EXPECT_EQ(saved(), "4\r\n3\r\n00110000\r\n00112100\r\n00111100\r\n") << "clipped at the map's edge";
    form->mnuUndo();
    EXPECT_EQ(saved(), map4x3);
}

TEST_F(WindowTools, RandomModePaintsPicksFromTheSetFramedInThePalette)
{
    start();
    ctrlPressPalette({40, 5});  // "10"
    ctrlPressPalette({70, 40}); // "21"
    ctrlPressPalette({5, 70});  // "02"
    ctrlPressPalette({5, 70});  // out again
    EXPECT_EQ(form->randomBlocks().codes(), (std::vector<std::string>{"10", "21"}));
    EXPECT_EQ(palette().Tag(), "00") << "a Ctrl press picks nothing";
    EXPECT_EQ(palette().Palette2()->frames(), (std::vector<QRect>{QRect(32, 0, 32, 32), QRect(64, 32, 32, 32)}));
    // Makes a member of the set the current tile too, the case where two frames would fall on the
    // same block.
    palette().pressPalette({40, 5});
    EXPECT_EQ(palette().Palette2()->frames(), (std::vector<QRect>{QRect(32, 0, 32, 32), QRect(64, 32, 32, 32)}))
        << "the current tile of the set framed once, as a frame drawn twice would not show";

    form->menuItem("mnuRandom")->trigger();
    clickCell(0, Qt::RightButton);
    clickCell(399, Qt::RightButton);
    form->mnuFill();
    std::map<std::string, int> counts;
    for (const std::string& code : codes())
        ++counts[code];
    EXPECT_EQ(counts.size(), 2u);
    // With even, independent picks each code comes up about 200 times in 400, with a standard
    // deviation of 10, so 150 leaves five deviations of room.
    EXPECT_GT(counts["10"], 150) << "each of the set about as often";
    EXPECT_GT(counts["21"], 150);
    for (const int i : {0, 57, 399})
        EXPECT_EQ(cellColour(i), codes()[std::size_t(i)] == "10" ? blockColour(1, 0) : blockColour(2, 1)) << "cell " << i;

    // A stroke of 3 × 3 squares gives each cell one pick, also where squares overlap.
    const std::vector<std::string> filled = codes();
    // The set is reduced to "02", so the outcome of a random pick is known, while the current tile
    // is still "10": a "02" in cell 45 has to come from the set.
    ctrlPressPalette({5, 70}); // "02" in
    ctrlPressPalette({40, 5}); // "10" out
    ctrlPressPalette({70, 40}); // "21" out
    typeInView(Qt::Key_BracketRight, "]");
    pressCell(45, Qt::LeftButton);
    movePointerTo(46, Qt::LeftButton);
    releaseOver(46, Qt::LeftButton);
    EXPECT_EQ(codes()[45], "02");
    EXPECT_EQ(form->document().history().count(), 2);
    form->mnuUndo();
    EXPECT_EQ(codes(), filled);

    // The set still holds "02" here, so the "00" painted below shows that it is ignored once the
    // mode is off.
    form->menuItem("mnuRandom")->trigger();
    palette().pressPalette({5, 5});
    clickCell(45, Qt::LeftButton);
    EXPECT_EQ(codes()[45], "00") << "the mode off, the brush paints the current tile";
}

} // namespace
