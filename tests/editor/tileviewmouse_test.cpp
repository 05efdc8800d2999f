/*
 * Calls the main window's mouse handlers with view cell indices and checks painting, selection by
 * corners and the caption. A left release paints the palette's texture; a right or middle release
 * sets a corner of the selection. The second corner completes the selection, places the outline
 * and beeps. The scroll position is added to the view cell to reach the terrain cell.
 */
#include "editorfixture.h"

#include <QScrollBar>

namespace {

using TileViewMouse = EditorTest;

int viewIndex(int column, int row)
{
    // View cells are numbered row by row, 18 to a row: column 5 of row 3 is 18 * 3 + 5 = 59.
    return 18 * row + column;
}

TEST_F(TileViewMouse, ALeftReleasePaintsTheCellAtTheScrollOrigin)
{
    struct Case {
        int leftColumn, topRow;
        int x, y; // the terrain cell that view cell 0 paints
    };
    for (const Case c : {Case{0, 0, 0, 0}, Case{10, 4, 10, 4}}) {
        start();
        form->document().model().width = 30;
        form->document().model().height = 30;
        form->HScroll1()->setValue(c.leftColumn);
        form->VScroll1()->setValue(c.topRow);
        form->palette()->selectCell(5);
        form->Image1_MouseUp(0, Qt::LeftButton);
        EXPECT_EQ(form->terrain().cells(c.x, c.y), 5);
        EXPECT_EQ(viewColour(0), textureColour(5)) << "the view is redrawn";
    }
}

TEST_F(TileViewMouse, APaintedBlackCellShowsOnceTheTerrainGrowsOverIt)
{
    start();
    form->palette()->selectCell(7);
    // The terrain does not reach column 5 yet, so the texture is stored while the view goes on
    // drawing black there.
    form->Image1_MouseUp(viewIndex(5, 0), Qt::LeftButton);
    EXPECT_EQ(form->terrain().cells(5, 0), 7);
    EXPECT_EQ(viewColour(viewIndex(5, 0)), black);
    EXPECT_EQ(form->selection().cornerClicks, 0) << "painting leaves the selection alone";
    // Both answers must be queued before the call that asks for them. The larger terrain then
    // covers column 5 and shows the stored 7 without another paint.
    platform.answerInput("10");
    platform.answerInput("10");
    form->AgrandirTerrain();
    EXPECT_EQ(viewColour(viewIndex(5, 0)), textureColour(7));
}

TEST_F(TileViewMouse, TwoCornerReleasesSelectAndPlaceTheOutline)
{
    struct Release {
        int column, row;
        Qt::MouseButton button;
    };
    struct Case {
        const char* name;
        std::vector<Release> releases;
        int column1, row1, column2, row2;
        QRect outline; // twips
        int beeps;
    };
    // The outline starts at 120 + 480 * column, 240 + 480 * row, and spans 480 twips a cell. For
    // columns 2 to 5 and rows 3 to 7 that gives 1080, 1680 and a size of 4 * 480 by 5 * 480, or
    // 1920 by 2400.
    const std::vector<Case> cases = {
        {"opposite corners", {{5, 3, Qt::RightButton}, {2, 7, Qt::RightButton}}, 2, 3, 5, 7, QRect(1080, 1680, 1920, 2400), 1},
        {"one cell", {{4, 4, Qt::RightButton}, {4, 4, Qt::RightButton}}, 4, 4, 4, 4, QRect(2040, 2160, 480, 480), 1},
        {"the last column and row", {{17, 12, Qt::RightButton}, {16, 11, Qt::RightButton}}, 16, 11, 17, 12,
            QRect(7800, 5520, 960, 960), 1},
        {"a paint between the corners", {{1, 1, Qt::RightButton}, {6, 6, Qt::LeftButton}, {2, 3, Qt::RightButton}}, 1, 1, 2, 3,
            QRect(600, 720, 960, 1440), 1},
        {"the middle button", {{0, 0, Qt::MiddleButton}, {3, 0, Qt::RightButton}}, 0, 0, 3, 0, QRect(120, 240, 1920, 480), 1},
    };
    for (const Case& c : cases) {
        // Each case has its own platform and window, so beeps and corner clicks count from zero.
        ScriptedPlatform own(settings.applicationTitle, folder.path());
        Form1 window(own, settings);
        window.load();
        for (const Release& release : c.releases)
            window.Image1_MouseUp(viewIndex(release.column, release.row), release.button);
        EXPECT_EQ(window.selection().column1, c.column1) << c.name;
        EXPECT_EQ(window.selection().row1, c.row1) << c.name;
        EXPECT_EQ(window.selection().column2, c.column2) << c.name;
        EXPECT_EQ(window.selection().row2, c.row2) << c.name;
        // The corners are stored sorted, and the anchor is the top-left cell: 18 * 3 + 2 = 56 in
        // the first case, though neither release was there.
        EXPECT_EQ(window.selection().anchorIndex, viewIndex(c.column1, c.row1)) << c.name;
        EXPECT_EQ(window.selection().cornerClicks, 0) << c.name;
        EXPECT_EQ(window.Shape1(), c.outline) << c.name;
        EXPECT_EQ(own.beeps(), c.beeps) << c.name;
    }
}

TEST_F(TileViewMouse, AFirstCornerAloneMovesOnlyTheFirstCorner)
{
    start();
    const QRect hidden = form->Shape1();
    EXPECT_GT(hidden.top(), 7095) << "out of sight at start";
    form->Image1_MouseUp(viewIndex(2, 2), Qt::RightButton);
    form->Image1_MouseUp(viewIndex(3, 3), Qt::RightButton);
    // The third release begins a new selection and overwrites only the first corner. Until a
    // fourth comes, column1 is 5 while column2 is still 3, so the two are out of order.
    form->Image1_MouseUp(viewIndex(5, 1), Qt::RightButton);
    EXPECT_EQ(form->selection().cornerClicks, 1);
    EXPECT_EQ(form->selection().column1, 5);
    EXPECT_EQ(form->selection().row1, 1);
    EXPECT_EQ(form->selection().column2, 3);
    EXPECT_EQ(form->selection().anchorIndex, viewIndex(5, 1));
    EXPECT_EQ(form->Shape1(), QRect(1080, 1200, 960, 960)) << "the outline stays";
    EXPECT_EQ(platform.beeps(), 1);
}

TEST_F(TileViewMouse, AMoveShowsThePointedTerrainCell)
{
    start();
    form->document().nameProject("maison1");
    form->Image1_MouseMove(20);
    EXPECT_EQ(form->windowTitle(), "Vardune - maison1 2   1");
    form->document().nameProject({});
    form->HScroll1()->setValue(10);
    // 233 is 18 * 12 + 17, so column 17 of row 12; the scroll of 10 makes it terrain column 27.
    form->Image1_MouseMove(233);
    EXPECT_EQ(form->windowTitle(), "Vardune -  27   12");
}

} // namespace
