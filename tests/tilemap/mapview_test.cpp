/*
 * Checks how the map is laid out and drawn: the size and place of cells at each zoom, which cells
 * are visible, which palette block a code gives, and how the scroll bars shift the canvas. Cells
 * are numbered row by row, so the place of a cell follows from its index, the map's columns and a
 * side of 16 pixels times the zoom. Map files are written as text by the tests and opened through
 * the form, and the results are read from the cell grid.
 */
#include "tilemapfixture.h"

#include "bmp.h"
#include "builtinpictures.h"

#include <QScrollBar>

namespace {

using MapViewTest = TileMapTest;

// A code takes two characters, so a row has 2 × cols zeros: 3 columns give "000000".
std::string blankMapFile(int cols, int rows)
{
    std::string bytes = std::to_string(cols) + "\r\n" + std::to_string(rows) + "\r\n";
    for (int r = 0; r < rows; ++r)
        bytes += std::string(std::size_t(2 * cols), '0') + "\r\n";
    return bytes;
}

TEST_F(MapViewTest, StartUpShowsTheBlankMapWithTheBuiltInPicture)
{
    start();
    const CellGrid& cells = *form->imgTile();
    ASSERT_EQ(cells.cellCount(), 400);
    // With 20 columns, 45 = 2 × 20 + 5, which is row 2, column 5: (5 × 32, 2 × 32).
    EXPECT_EQ(cell(45).rect, QRect(160, 64, 32, 32));
    EXPECT_EQ(cell(399).rect, QRect(19 * 32, 19 * 32, 32, 32));
    const QImage builtIn = builtInTilePicture();
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(cell(i).visible && cell(i).framed) << "cell " << i;
        ASSERT_EQ(cell(i).picture, builtIn) << "cell " << i << ": the map is not redrawn at start";
    }
    EXPECT_EQ(cell(0).toolTip, "");
    EXPECT_EQ(cell(45).toolTip, "45");
    EXPECT_EQ(form->Inner()->size(), QSize(4750, 5310));
    EXPECT_EQ(form->Inner()->palette().color(QPalette::Window), Qt::black);
}

TEST_F(MapViewTest, CellsFollowTheZoom)
{
    start();
    struct Case {
        double zoom;
        QRect cell45;
    };
    // At zoom 3 a cell is 48 pixels wide, so cell 45 starts at (5 × 48, 2 × 48) = (240, 96).
    const Case cases[] = {{1, {80, 32, 16, 16}}, {3, {240, 96, 48, 48}}, {100, {8000, 3200, 1600, 1600}}, {2, {160, 64, 32, 32}}};
    for (const Case& c : cases) {
        form->setZoomFactor(c.zoom);
        form->ResizeView();
        EXPECT_EQ(cell(45).rect, c.cell45) << "zoom " << c.zoom;
        EXPECT_EQ(cell(0).rect.size(), c.cell45.size());
    }
    EXPECT_EQ(form->imgTile()->cellCount(), 400);
}

TEST_F(MapViewTest, ASmallerMapHidesTheCellsItDoesNotUse)
{
    start();
    openMap("five.map", blankMapFile(5, 5));
    const CellGrid& cells = *form->imgTile();
    EXPECT_EQ(cells.cellCount(), 400) << "cells are kept for a larger map";
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(cell(i).visible, i < 25) << "cell " << i;
    EXPECT_EQ(cell(5).rect, QRect(0, 32, 32, 32));
    // Column 6 lies right of the five columns; the grid still holds a cell 6, but it now belongs
    // to the second row.
    EXPECT_EQ(cells.cellAt(QPoint(6 * 32 + 5, 5)), -1) << "a hidden cell cannot be reached";
    // Column 4 of the second row: 1 × 5 + 4 = 9.
    EXPECT_EQ(cells.cellAt(QPoint(4 * 32 + 5, 32 + 5)), 9);

    openMap("three.map", blankMapFile(3, 30));
    EXPECT_EQ(cells.cellCount(), 400);
    EXPECT_EQ(cell(3).rect, QRect(0, 32, 32, 32)) << "cell 3 begins the second row";
    // 3 × 30 = 90 cells, so index 89 is the last: row 29, column 2.
    EXPECT_EQ(cell(89).rect, QRect(64, 29 * 32, 32, 32));
    EXPECT_TRUE(cell(89).visible);
    EXPECT_FALSE(cell(90).visible);
}

TEST_F(MapViewTest, ALargerMapLoadsCellsThatCopyTheFirst)
{
    start();
    // The largest square map whose indexes fit a signed 16-bit number: the last is 32760, while
    // 182 × 182 would reach 33123.
    openMap("big.map", blankMapFile(181, 181));
    ASSERT_EQ(form->imgTile()->cellCount(), 32761);
    EXPECT_EQ(cell(32760).rect, QRect(180 * 32, 180 * 32, 32, 32));
    EXPECT_TRUE(cell(32760).visible && cell(32760).framed);
    EXPECT_EQ(cell(32760).toolTip, "32760");
    EXPECT_EQ(cellColour(32760), blockColour(0, 0));
}

TEST_F(MapViewTest, RedrawMapDrawsEveryCellWithTheBlockOfItsCode)
{
    start();
    openMap("codes.map", "6\r\n1\r\n3G2 21  \r\n");
    // The row has eight characters for six cells, so the last two codes are empty. A code's first
    // character gives the column and its second the row; a letter, a blank or a missing code
    // counts as 0, so "3G" draws block (3, 0).
    EXPECT_EQ(codes(), (std::vector<std::string>{"3G", "2 ", "21", "  ", "", ""}));
    const std::uint32_t expected[] = {blockColour(3, 0), blockColour(2, 0), blockColour(2, 1), blockColour(0, 0), blockColour(0, 0), blockColour(0, 0)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cellColour(i), expected[i]) << "cell " << i;

    // A single character serves as both column and row, which puts this block at pixel (224, 224).
    form->currentMap()->Item(5)->setImage("7");
    form->RedrawMap();
    EXPECT_EQ(cellColour(5), 0xFFF0F0F0u) << "block (7, 7) lies outside the 128 × 96 palette";
    EXPECT_EQ(form->palette()->Tag(), "77") << "the current tile is the last cell's";
    // The last tile drawn is also left in temp.bmp, so the file must agree with the current tile.
    EXPECT_EQ(core::decodeBmp(readBytes(programFile("temp.bmp"))).picture.pixel(3, 3), 0xFFF0F0F0u);

    form->currentMap()->Item(5)->setImage("21");
    form->RedrawMap();
    EXPECT_EQ(cellColour(5), blockColour(2, 1));
    EXPECT_EQ(form->palette()->Tag(), "21");
    EXPECT_EQ(core::decodeBmp(readBytes(programFile("temp.bmp"))).picture.pixel(3, 3), blockColour(2, 1));
}

// While drawing is not ready RedrawMap leaves the pictures alone, so the changed code does not
// show yet.
TEST_F(MapViewTest, RedrawMapWaitsForTheWindowToBeReady)
{
    start();
    form->setDrawReady(false);
    form->currentMap()->Item(3)->setImage("11");
    form->RedrawMap();
    EXPECT_EQ(cell(3).picture, builtInTilePicture());
}

TEST_F(MapViewTest, ScrollBarsMoveTheCanvasByWholeCells)
{
    start();
    QScrollBar& h = *form->HScroll1();
    QScrollBar& v = *form->VScroll1();
    EXPECT_EQ(h.maximum(), 200);
    EXPECT_EQ(h.pageStep(), 5);
    EXPECT_EQ(v.maximum(), 200);
    h.setValue(10);
    // Ten cells of 32 pixels at the starting zoom.
    EXPECT_EQ(form->Inner()->pos(), QPoint(-320, 0));
    form->setZoomFactor(3);
    form->ResizeView();
    EXPECT_EQ(form->Inner()->pos(), QPoint(-320, 0)) << "a zoom change leaves the canvas where it was";
    v.setValue(4);
    // Moving one bar places the canvas anew on both axes at the current zoom: 10 × 48 = 480 across
    // and 4 × 48 = 192 down.
    EXPECT_EQ(form->Inner()->pos(), QPoint(-480, -192));
    h.setValue(200);
    EXPECT_EQ(form->Inner()->x(), -9600);
}

} // namespace
