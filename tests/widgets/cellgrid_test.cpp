/*
 * Tests the cell grid widget in three respects: the signals it sends for mouse input, when it
 * declares itself opaque, and how little it repaints when a tool's outline moves. Mouse events are
 * sent to it directly and signal spies record the cells reported. Opacity is read from Qt's widget
 * attribute after changes to cells and pictures. The repaint test needs a shown window and a
 * running event loop, as Qt delays paints; an event filter gathers the areas painted.
 */
#include "cellgrid.h"
#include "viewtool.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <QSignalSpy>

#include <vector>

namespace {

// A row of ten 20 × 20 cells and a second row below.
struct CellGridDrag : ::testing::Test {
    CellGrid grid;

    CellGridDrag()
    {
        grid.resize(200, 40);
        grid.setCellCount(20);
        for (int i = 0; i < 20; ++i)
            grid.setCellRect(i, QRect(20 * (i % 10), 20 * (i / 10), 20, 20));
    }

    QPointF centre(int index) const { return QRectF(grid.cell(index).rect).center(); }
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, grid.mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&grid, &event);
    }
    void press(int index, Qt::MouseButton button = Qt::LeftButton) { send(QEvent::MouseButtonPress, centre(index), button, button); }
    // Qt reports a move with no button of its own; the buttons that are down go in `held` alone.
    void moveTo(int index, Qt::MouseButtons held = Qt::LeftButton) { send(QEvent::MouseMove, centre(index), Qt::NoButton, held); }
    void release(int index, Qt::MouseButton button = Qt::LeftButton) { send(QEvent::MouseButtonRelease, centre(index), button, Qt::NoButton); }

    static std::vector<int> indexes(const QSignalSpy& spy)
    {
        std::vector<int> found;
        // A spy entry holds the arguments of one emission, the cell index first.
        for (const QList<QVariant>& arguments : spy)
            found.push_back(arguments.at(0).toInt());
        return found;
    }
};

TEST_F(CellGridDrag, TellsEveryCellOnTheWayInTurn)
{
    QSignalSpy dragged(&grid, &CellGrid::cellDragged);
    QSignalSpy released(&grid, &CellGrid::cellReleased);
    QSignalSpy clicked(&grid, &CellGrid::cellClicked);
    QSignalSpy moved(&grid, &CellGrid::cellMoved);
    press(1, Qt::RightButton);
    moveTo(2, Qt::RightButton);
    // One jump over four cells, then down a row and back over the cell of the press.
    moveTo(6, Qt::RightButton);
    moveTo(16, Qt::RightButton);
    moveTo(6, Qt::RightButton);
    moveTo(1, Qt::RightButton);
    release(1, Qt::RightButton);
    // The jump from 2 to 6 adds 3, 4 and 5. A move leaves out the cell it starts from, so 6 and 16
    // are not doubled at the turns.
    EXPECT_EQ(indexes(dragged), (std::vector<int>{2, 3, 4, 5, 6, 16, 6, 5, 4, 3, 2, 1}));
    for (const QList<QVariant>& arguments : dragged)
        EXPECT_EQ(arguments.at(1).value<Qt::MouseButton>(), Qt::RightButton);
    // The press's cell keeps its release, its click and the moves as before.
    EXPECT_EQ(indexes(released), std::vector<int>{1});
    EXPECT_EQ(indexes(clicked), std::vector<int>{1});
    // The parentheses make this five ones, one for each move, not the list {5, 1}: while the
    // button is held, moves are told for cell 1, where the press was.
    EXPECT_EQ(indexes(moved), std::vector<int>(5, 1));
}

TEST_F(CellGridDrag, TellsNothingWithoutAHeldPress)
{
    QSignalSpy dragged(&grid, &CellGrid::cellDragged);
    QSignalSpy moved(&grid, &CellGrid::cellMoved);
    moveTo(3, Qt::NoButton);
    // The button is down but no press reached the grid, so this counts as plain movement over cell
    // 5.
    moveTo(5, Qt::LeftButton);
    press(5);
    release(5);
    moveTo(8, Qt::NoButton);
    press(8);
    // Held, but still in the cell of the press: a move is told and no drag.
    moveTo(8);
    EXPECT_TRUE(dragged.isEmpty());
    EXPECT_EQ(indexes(moved), (std::vector<int>{3, 5, 8, 8}));
}

// Two cells side by side that cover the grid: it paints opaque, leaving the widgets under
// it undrawn, only while each cell is visible with an opaque picture.
TEST(CellGridCover, IsOpaqueOnlyWhileEveryCellShowsAnOpaquePicture)
{
    CellGrid grid;
    grid.resize(40, 20);
    grid.setCellCount(2);
    grid.setCellRect(0, QRect(0, 0, 20, 20));
    grid.setCellRect(1, QRect(20, 0, 20, 20));
    QImage opaque(4, 4, QImage::Format_RGB32);
    opaque.fill(Qt::darkGreen);
    QImage translucent(4, 4, QImage::Format_ARGB32);
    translucent.fill(Qt::transparent);
    const auto isOpaque = [&] { return grid.testAttribute(Qt::WA_OpaquePaintEvent); };

    grid.setPicture(0, opaque);
    grid.setPicture(1, opaque);
    EXPECT_FALSE(isOpaque()) << "only the owner knows the cells cover the grid";
    grid.setCoversWidget(true);
    EXPECT_TRUE(isOpaque());

    grid.setCellVisible(1, false);
    EXPECT_FALSE(isOpaque()) << "a hidden cell";
    grid.setCellVisible(1, true);
    grid.setPicture(1, translucent);
    EXPECT_FALSE(isOpaque()) << "a picture with an alpha channel";
    grid.setPicture(1, QImage());
    EXPECT_FALSE(isOpaque()) << "no picture";
    grid.setCellCount(1);
    // Cell 0 now covers only the left half of the 40-pixel width, yet the grid counts as opaque:
    // it takes the owner's word from setCoversWidget() and doesn't measure the rectangles.
    EXPECT_TRUE(isOpaque()) << "the cell without a picture is gone";
    grid.setCellCount(3);
    EXPECT_FALSE(isOpaque()) << "new cells have no picture yet";
    grid.setPicture(1, opaque);
    grid.setPicture(2, opaque);
    EXPECT_TRUE(isOpaque());
    grid.setCoversWidget(false);
    EXPECT_FALSE(isOpaque());
}

// A tool whose preview outlines a rectangle the test moves.
struct OutlineTool : ViewTool {
    QRect rect;
    QRect previewRect() const override { return rect; }
};

// The region each paint event of the grid asked for.
struct PaintedRegion : QObject {
    QRegion region;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A 10 × 10 grid of 20 × 20 cells on the screen.
TEST(CellGridPreview, AMovedOutlineRepaintsTheBandAlongItsEdgesOnly)
{
    CellGrid grid;
    grid.resize(200, 200);
    grid.setCellCount(100);
    for (int i = 0; i < 100; ++i)
        grid.setCellRect(i, QRect(20 * (i % 10), 20 * (i / 10), 20, 20));
    OutlineTool tool;
    tool.rect = QRect(0, 0, 100, 100);
    grid.setPreviewTool(&tool);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    PaintedRegion painted;
    // Installed only after the window is exposed, to keep earlier paints out of the record.
    grid.installEventFilter(&painted);

    tool.rect = QRect(20, 0, 100, 100);
    // By now the tool reports only the new rectangle, so the grid has to remember the old one to
    // clear its sides at x = 0 and x = 99.
    grid.updatePreview();
    QTest::qWait(50);
    // The old sides are at x = 0 and 99, the new ones at 20 and 119. The points at y = 1 and 98
    // ask for a band that reaches at least one pixel inside the edge.
    for (const QPoint edge : {QPoint(0, 50), QPoint(99, 50), QPoint(20, 50), QPoint(119, 50), QPoint(60, 1), QPoint(60, 98)})
        EXPECT_TRUE(painted.region.contains(edge)) << edge.x() << "," << edge.y();
    EXPECT_FALSE(painted.region.contains(QPoint(60, 50))) << "the cells inside are not drawn again";
    EXPECT_FALSE(painted.region.contains(QPoint(150, 50)));

    painted.region = QRegion();
    grid.updatePreview();
    QTest::qWait(50);
    EXPECT_TRUE(painted.region.isEmpty()) << "an outline that stayed put draws nothing";
}

} // namespace
