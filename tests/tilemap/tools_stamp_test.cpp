/*
 * Tests both halves of stamping: taking a rectangle of map cells as a stamp, and laying that stamp
 * on the map by press and drag. The capture is given the fake host's stampTaken, which the stamp
 * tool paints from, so the painting tests fill it directly. Cells are passed by index along the
 * rows, while previews are in pixels, 32 to a cell.
 */
#include "fakemaptoolhost.h"
#include "mapfile.h"
#include "tools/stampcapture.h"
#include "tools/stamptool.h"

#include <QPainter>

namespace {

// 4 × 3 cells, each its own code.
const std::string map4x3 = "4\r\n3\r\n00102030\r\n01112131\r\n02122232\r\n";

std::vector<std::string> codesOf(const MapStamp& stamp)
{
    std::vector<std::string> codes;
    for (int row = 0; row < stamp.height(); ++row)
        for (int col = 0; col < stamp.width(); ++col)
            codes.push_back(stamp.codeAt(col, row));
    return codes;
}

TEST(StampCapture, TakesTheCommittedRectangleAtACtrlRelease)
{
    FakeMapToolHost host(map4x3);
    StampCapture capture(host, host.stampTaken);

    EXPECT_FALSE(capture.rightReleased(Qt::ControlModifier)) << "no rectangle committed";
    capture.rectangleCommitted(1, 10);
    // This release without Ctrl uses up the committed rectangle, which is why the Ctrl release
    // after it finds none.
    EXPECT_FALSE(capture.rightReleased(Qt::NoModifier));
    EXPECT_FALSE(capture.rightReleased(Qt::ControlModifier)) << "the release of a later first corner";
    EXPECT_TRUE(host.stampTaken.empty());

    capture.rectangleCommitted(1, 10);
    EXPECT_TRUE(capture.rightReleased(Qt::ControlModifier));
    // Corners 1 and 10 are (1, 0) and (2, 2) on four columns, so the stamp is 2 wide and 3 high,
    // its codes read row by row.
    EXPECT_EQ(host.stampTaken.width(), 2);
    EXPECT_EQ(host.stampTaken.height(), 3);
    EXPECT_EQ(codesOf(host.stampTaken), std::vector<std::string>({"10", "20", "11", "21", "12", "22"}));
    EXPECT_EQ(host.status, "Stamp: 2 × 3 cells");
    EXPECT_EQ(host.steps(), 0);
}

// 6 × 5 cells, all "00".
const std::string blank6x5 = "6\r\n5\r\n000000000000\r\n000000000000\r\n000000000000\r\n000000000000\r\n000000000000\r\n";

// The stamp A1 A2 above B1 B2.
MapStamp stamp2x2()
{
    return MapStamp(*parseMap("2\r\n2\r\nA1A2\r\nB1B2\r\n").map, {0, 0, 2, 2});
}

TEST(StampTool, ADragLaysStampsSideBySideOnTheGridOfItsFirstCellAsOneStep)
{
    FakeMapToolHost host(blank6x5);
    host.stampTaken = stamp2x2();
    StampTool stamp(host);
    stamp.press(at(7)); // (1, 1)
    // (2, 1) lies in the first stamp's place; (5, 2) in a place the map's edge cuts,
    // (0, 3) in one left of the first cell.
    for (const int cell : {8, 9, 10, 17, 18, 24})
        stamp.drag(at(cell));
    stamp.release(at(24));
    EXPECT_EQ(host.steps(), 1);
    // Counted from (1, 1), the places start at columns -1, 1, 3 and 5. Cell 18 at (0, 3) has
    // column offset -1, which must round down to the place at -1; only that place's right column,
    // A2 over B2, is on the map.
    expectUndoRedo(host, blank6x5,
        "6\r\n5\r\n"
        "000000000000\r\n"
        "00A1A2A1A2A1\r\n"
        "00B1B2B1B2B1\r\n"
        "A20000000000\r\n"
        "B20000000000\r\n");

    stamp.press(at(0));
    stamp.release(at(0));
    EXPECT_EQ(host.steps(), 2) << "the next drag is a step of its own";
}

TEST(StampTool, PaintsNothingBeforeAStampIsTaken)
{
    FakeMapToolHost host(blank6x5);
    StampTool stamp(host);
    stamp.press(at(7));
    stamp.drag(at(9));
    EXPECT_EQ(host.steps(), 0);
    EXPECT_EQ(host.status, "No stamp yet: right-click two corners, holding Ctrl at the second, to take one");
}

TEST(StampTool, OutlinesTheStampUnderThePointerCutAtTheMapsEdge)
{
    FakeMapToolHost host(blank6x5);
    host.stampTaken = stamp2x2();
    StampTool stamp(host);
    stamp.hover(at(7));
    EXPECT_EQ(stamp.previewRect(), QRect(32, 32, 64, 64));
    stamp.hover(at(29)); // (5, 4)
    // Cell (5, 4) is the last of the map, so only one cell of the 2 × 2 stamp is left.
    EXPECT_EQ(stamp.previewRect(), QRect(160, 128, 32, 32));
    // The view repaints only the preview's place: the outline lies within it, on its edge.
    QImage view(192, 160, QImage::Format_RGB32);
    view.fill(Qt::gray);
    QPainter painter(&view);
    stamp.paintPreview(painter);
    painter.end();
    int misdrawn = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            const bool edge = (x == 160 || x == 191 || y == 128 || y == 159) && x >= 160 && y >= 128;
            // Adds 1 for a pixel that differs from the gray ground off the outline, or matches it
            // on the outline.
            misdrawn += (view.pixel(x, y) != QColor(Qt::gray).rgb()) != edge;
        }
    EXPECT_EQ(misdrawn, 0);
    EXPECT_EQ(host.previewChanges, 2);
    stamp.deactivate();
    EXPECT_TRUE(stamp.previewRect().isEmpty());
}

} // namespace
