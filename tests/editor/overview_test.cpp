// Aperçu: the overview window of both builds, how it follows the terrain and moves
// the view, and what it keeps for the next start.
#include "editorfixture.h"

#include "bmp.h"
#include "overviewcanvas.h"
#include "overviewwindow.h"
#include "terrainfile.h"
#include "windowplacement.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <fstream>

namespace {

using platform::MessageAnswer;

// Each TEST_P runs once for each build's settings. Members are made public because table entries
// reach them through a reference to the fixture.
class Overview : public EditorTest, public ::testing::WithParamInterface<const EditorSettings*> {
public:
    // For the cases that a test's table hands this fixture.
    using EditorTest::form;
    using EditorTest::platform;
    using EditorTest::programFile;
    using EditorTest::settings;

    Overview()
        : EditorTest(*GetParam())
    {
        start();
    }

    // Goes through the menu item, as a user would. Call it before canvas(), which reads the
    // overview without checking that there is one.
    OverviewWindow* open()
    {
        form->menuItem("Apercu")->trigger();
        return form->overview();
    }
    OverviewCanvas* canvas() const { return form->overview()->canvas(); }

    // Where the overview must show each cell of the terrain's rectangle: its texture's
    // colour, black for a number with no picture.
    std::vector<std::uint32_t> expected() const
    {
        // Built row by row, the order shown() also uses, so the two lists can be compared
        // directly.
        std::vector<std::uint32_t> colours;
        const core::TerrainMap& t = form->terrain();
        // Width and height come from the model and could be out of range; the clamp keeps the
        // loops inside the grid of 1001 by 1001.
        for (int y = 0; y < std::clamp(t.height, 0, 1001); ++y)
            for (int x = 0; x < std::clamp(t.width, 0, 1001); ++x) {
                const int n = t.cells(x, y);
                colours.push_back(n >= 0 && n < settings.palettePictures ? textureColour(n) : black);
            }
        return colours;
    }
    // What the canvas holds, cell by cell, and what it paints at a cell's place.
    std::vector<std::uint32_t> shown() const
    {
        // Reads the unscaled picture, one pixel a cell, so this is independent of zoom and of the
        // outlines painted over it.
        std::vector<std::uint32_t> colours;
        const QImage& picture = canvas()->picture();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                colours.push_back(picture.pixel(x, y));
        return colours;
    }
    // Renders just the cell's area and reads its middle pixel, so unlike shown() it checks scaling
    // and painting too. The middle keeps away from outlines along a cell's edge.
    std::uint32_t painted(int x, int y) const
    {
        const QRect area = canvas()->areaOf(QRect(x, y, 1, 1));
        return canvas()->grab(area).toImage().pixel(area.width() / 2, area.height() / 2);
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        // Qt gives a move no button of its own; what is held down travels in the separate
        // argument, which lets a test send a move with or without the button.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, canvas()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas(), &event);
    }
    QPoint centreOf(int x, int y) const { return canvas()->areaOf(QRect(x, y, 1, 1)).center(); }
    // Qt counts wheel turns in eighths of a degree: 120 is one notch, 60 half of one, and negative
    // values turn back.
    void wheel(int eighths)
    {
        QWheelEvent event(QPointF(5, 5), canvas()->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, eighths), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(canvas(), &event);
    }

    void setSize(int width, int height)
    {
        // The reduced build replaces its terrain, and asks about unsaved changes before it asks
        // for the size. The No must therefore be queued first, and only when the question will
        // come.
        if (!settings.hasProjects && form->hasUnsavedChanges())
            platform.answerMessage(MessageAnswer::no);
        // Both commands take the width before the height.
        platform.answerInput(QString::number(width));
        platform.answerInput(QString::number(height));
        if (settings.hasProjects)
            form->AgrandirTerrain();
        else
            form->NouveauTerrain();
    }
    // Takes view indices, not terrain cells. In the full build the two right clicks leave a
    // selection for a later command; in the reduced one the second click already fills with the
    // selected texture.
    void select(int first, int second)
    {
        form->Image1_MouseUp(first, Qt::RightButton);
        form->Image1_MouseUp(second, Qt::RightButton);
    }
};

TEST_P(Overview, IsTheLastItemOfTheTerrainMenuOnF4)
{
    QMenu* terrain = form->menuBar()->findChild<QMenu*>("Terrain");
    ASSERT_TRUE(terrain);
    const QList<QAction*> items = terrain->actions();
    EXPECT_EQ(items.back()->text(), "Aperçu");
    EXPECT_EQ(items.back()->shortcut(), QKeySequence(Qt::Key_F4));
    // A separator sets the item apart from those before it.
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());

    // Has to be set before the window opens, as its place is worked out then.
    platform.setAvailableArea(QRect(0, 0, 800, 600));
    OverviewWindow* overview = open();
    ASSERT_TRUE(overview);
    EXPECT_TRUE(overview->isVisible());
    EXPECT_EQ(overview->windowTitle(), "Aperçu");
    EXPECT_TRUE(QRect(0, 0, 800, 600).contains(overview->frameGeometry())) << "whole on the screen";
}

// On a fresh start the main window and the palette share the screen side by side; the
// overview opens where it covers neither, whole on the screen.
TEST_P(Overview, OpensClearOfTheMainWindowAndThePalette)
{
    // The third screen starts at x = 1920, which would show up a place reckoned from 0 instead of
    // from the screen's own corner.
    for (const QRect screen : {QRect(0, 0, 1280, 1024), QRect(0, 0, 1920, 1200), QRect(1920, 0, 1280, 1024)}) {
        SCOPED_TRACE(std::to_string(screen.x()) + " " + std::to_string(screen.width()));
        // The old form goes before the settings are cleared, so that nothing it stores on its way
        // out can count as a kept place for the next one.
        form.reset();
        QSettings("Vardune", settings.applicationTitle).clear();
        platform.setAvailableArea(screen);
        start();
        // Arranges both windows first, since the overview is placed around the frames that are
        // there when it opens.
        placeSideBySide(form.get(), form->palette(), screen);
        form->show();
        const QRect frame = open()->frameGeometry();
        EXPECT_TRUE(screen.contains(frame));
        EXPECT_FALSE(frame.intersects(form->frameGeometry())) << "the main window";
        EXPECT_FALSE(frame.intersects(form->palette()->frameGeometry())) << "the palette";
    }
}

// Beside the other frames where there is room, else over the least of them.
TEST(OverviewPlace, CoversNoOtherFrameWhereItCanElseTheLeast)
{
    // Together the two frames leave one gap, 40 wide and 50 high, in the lower right corner.
    const QRect screen(0, 0, 100, 100);
    const QRect main(0, 0, 60, 100);
    const QRect palette(60, 0, 40, 50);
    struct Case {
        const char* name;
        QSize frame;
        QList<QRect> others;
        QRect expected;
    };
    // A frame 40 high fits the gap, whose clear tops run from 50 to 60. One 60 high cannot, so at
    // top 40 it covers 30 by 10 of the palette and none of the main window. A frame larger than
    // the screen keeps its size and starts at the corner.
    const Case cases[] = {
        {"below the palette, against the main window", {30, 40}, {main, palette}, {60, 58, 30, 40}},
        {"no room: over the palette's bottom", {30, 60}, {main, palette}, {60, 40, 30, 60}},
        {"larger than the screen", {150, 120}, {main, palette}, {0, 0, 150, 120}},
        {"alone", {30, 40}, {}, {0, 0, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clearPlace(c.frame, c.others, screen), c.expected);
    }
}

TEST_P(Overview, ShowsTheTerrainInItsTexturesColoursScaledToFit)
{
    // Written straight into the model before the window opens, so that opening it reads these
    // cells. Texture 3000 has no picture in either build and must come out black.
    form->document().model().cells(1, 0) = 5;
    form->document().model().cells(2, 2) = 3000;
    open();
    EXPECT_EQ(canvas()->picture().size(), QSize(3, 3));
    EXPECT_EQ(shown(), expected());
    EXPECT_EQ(painted(1, 0), textureColour(5));
    EXPECT_EQ(painted(2, 2), black) << "no picture";
    EXPECT_GT(canvas()->scale(), 50) << "a small terrain fills the window";

    const double before = canvas()->scale();
    // Half the size each way, to force a smaller fit.
    form->overview()->resize(form->overview()->width() / 2, form->overview()->height() / 2);
    EXPECT_LT(canvas()->scale(), before) << "it follows the window's size";

    // More cells than the window has pixels, so the scale falls below 1.
    setSize(1001, 1001);
    EXPECT_EQ(canvas()->picture().size(), QSize(1001, 1001));
    EXPECT_LT(canvas()->scale(), 1) << "the whole grid in the window";
}

// A whole-grid terrain at the window's opening size: all of it in view, each pixel the
// mean colour of the cells on it, the view's rectangle outlined, a click anywhere
// centring the view on the cell under it.
TEST_P(Overview, ShowsTheWholeGridAtTheWindowsOpeningSize)
{
    setSize(1001, 1001);
    // Columns of textures 1 and 3 by turns left of column 600, texture 1 right of it.
    core::TerrainMap& terrain = form->document().model();
    // Column 300 gets texture 1 and 301 gets 3, so a pixel covering several columns there has to
    // mix them.
    for (int y = 0; y < 1001; ++y)
        for (int x = 0; x < 1001; ++x)
            terrain.cells(x, y) = std::int16_t(x < 600 && x % 2 == 1 ? 3 : 1);
    // Puts the view's white outline near column 700, row 400, well away from the two places
    // sampled below.
    form->HScroll1()->setValue(700);
    form->VScroll1()->setValue(400);
    open();

    const auto* scrolled = form->overview()->findChild<QScrollArea*>();
    ASSERT_TRUE(scrolled);
    EXPECT_FALSE(scrolled->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scrolled->verticalScrollBar()->isVisible());
    const QSize room = scrolled->viewport()->size();
    EXPECT_LE(canvas()->width(), room.width());
    EXPECT_LE(canvas()->height(), room.height());
    // The grid is square, so its side is limited by the shorter side of the room; one pixel is
    // allowed for rounding.
    EXPECT_GE(std::max(canvas()->width(), canvas()->height()), std::min(room.width(), room.height()) - 1) << "it fills the window";

    const QImage shown = canvas()->grab().toImage();
    // Below a pixel a cell, the cell's area is the pixel it falls on, and its top left is enough
    // to read it.
    const QRgb striped = shown.pixel(canvas()->areaOf(QRect(300, 300, 1, 1)).topLeft());
    const QRgb plain = shown.pixel(canvas()->areaOf(QRect(900, 100, 1, 1)).topLeft());
    EXPECT_EQ(plain, textureColour(1));
    const QRgb one = textureColour(1);
    const QRgb three = textureColour(3);
    EXPECT_NE(striped, one) << "the cells' mean, not one of them";
    EXPECT_NE(striped, three);
    // Texture 1 has more red and texture 3 more blue, so a mean must lie strictly between them in
    // both channels.
    EXPECT_GT(qRed(striped), qRed(three));
    EXPECT_LT(qRed(striped), qRed(one));
    EXPECT_GT(qBlue(striped), qBlue(one));
    EXPECT_LT(qBlue(striped), qBlue(three));

    // The view's 18 × 13 or 12 × 10 cells take a few pixels: their outline is larger.
    int white = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            white += shown.pixel(x, y) == 0xFFFFFFFFu;
    // At least 24 white pixels in all, more than the bare size of the view would give at this
    // scale.
    EXPECT_GE(white, 4 * 6) << "the view's outline";
    const QRect outlined = canvas()->areaOf(canvas()->viewCells());
    EXPECT_TRUE(canvas()->rect().contains(outlined));

    for (const QPoint cell : {QPoint(500, 500), QPoint(13, 987), QPoint(1000, 0)}) {
        SCOPED_TRACE(std::to_string(cell.x()) + ", " + std::to_string(cell.y()));
        mouse(QEvent::MouseButtonPress, canvas()->areaOf(QRect(cell, QSize(1, 1))).topLeft(), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, canvas()->areaOf(QRect(cell, QSize(1, 1))).topLeft(), Qt::NoButton);
        // The view stops at the grid's edge, so clicks near it centre on the closest cell
        // possible. With 18 by 13 cells, a click on (1000, 0) gives column 1001 - 18 + 9 = 992 and
        // row 6.
        const QPoint centre(std::clamp(cell.x(), settings.viewColumns / 2, 1001 - settings.viewColumns + settings.viewColumns / 2),
            std::clamp(cell.y(), settings.viewRows / 2, 1001 - settings.viewRows + settings.viewRows / 2));
        // One pixel covers 1 / scale cells, so a click cannot be more exact than that: at a scale
        // of 0.4 the tolerance is 2.5 rounded up to 3.
        const int near = int(std::ceil(1 / canvas()->scale()));
        EXPECT_NEAR(form->view().leftColumn + settings.viewColumns / 2, centre.x(), near);
        EXPECT_NEAR(form->view().topRow + settings.viewRows / 2, centre.y(), near);
    }
}

// Each kind of change, with its undo and redo where it has them.
TEST_P(Overview, FollowsEveryChangeUndoAndRedo)
{
    // Opened once, ahead of all the changes: the window must keep up with them and is not reopened
    // between cases.
    open();
    struct Case {
        const char* name;
        std::function<void(Overview&)> change;
        bool undoable = true;
    };
    const std::vector<Case> cases{
        {"paint", [](Overview& t) {
             // Compares while the button is still down, since the overview must not wait for the
             // release that ends the stroke.
             t.form->palette()->selectCell(4);
             t.form->Image1_MouseDrag(0, Qt::LeftButton);
             t.form->Image1_MouseDrag(1, Qt::LeftButton);
             EXPECT_EQ(t.shown(), t.expected()) << "each cell as it is painted";
             t.form->Image1_MouseUp(1, Qt::LeftButton);
         }},
        {"resize", [](Overview& t) { t.setSize(5, 4); }},
        {"fill", [](Overview& t) {
             t.form->palette()->selectCell(6);
             if (t.settings.hasProjects) {
                 // Index columns + 1 is column 1 of row 1, so the selection is 2 by 2 cells from
                 // the view's corner.
                 t.select(0, t.settings.viewColumns + 1);
                 t.form->RemplirSelection();
             } else {
                 t.select(0, t.settings.viewColumns + 1);
             }
         }},
        {"block fill and paste", [](Overview& t) {
             // The reduced build has none of these commands. Its case changes nothing, and the
             // undo and redo below then act on the fill before it.
             if (!t.settings.hasProjects)
                 return;
             t.form->palette()->selectCell(2);
             t.select(0, 1);
             t.form->RemplirSelectionExtra();
             t.form->Copier();
             // Pastes one row down and one column right of the block copied.
             t.select(t.settings.viewColumns + 1, t.settings.viewColumns + 2);
             t.form->Coller();
         }},
        {"open", [](Overview& t) {
             // Two by six cells with only the last one set, so a wrong size or swapped axes would
             // show.
             core::TerrainMap file;
             file.width = 2;
             file.height = 6;
             file.cells(1, 5) = 9;
             std::ofstream(t.programFile("six.map"), std::ios::binary) << core::formatTerrain(file);
             // The cases before may leave unsaved changes, and the question about them comes
             // before the file dialog.
             if (t.form->hasUnsavedChanges())
                 t.platform.answerMessage(MessageAnswer::no);
             t.platform.answerFile(QString::fromStdString(t.programFile("six.map")));
             t.form->ouvrir();
             ASSERT_EQ(t.form->terrain().height, 6);
         },
            false},
    };
    // The cases share one form and build on each other, so their order matters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*this);
        EXPECT_EQ(shown(), expected());
        if (!c.undoable)
            continue;
        // Both sides are read again after each step: the terrain goes back and forth, and the
        // overview has to match it each time.
        form->Annuler();
        EXPECT_EQ(shown(), expected()) << "undone";
        form->Retablir();
        EXPECT_EQ(shown(), expected()) << "redone";
    }
    // Relies on the opened file being the last case, with texture 9 in its last cell.
    EXPECT_EQ(painted(1, 5), textureColour(9));
}

TEST_P(Overview, TakesTheTexturesNewColoursAfterTheImport)
{
    // Below a pixel a cell, the shrunk pixels take the new colours too.
    setSize(1001, 1001);
    form->document().model().cells(0, 0) = 1;
    open();
    ASSERT_LT(canvas()->scale(), 1);
    // One colour for the whole sheet, as high as the build's import, so any texture the terrain
    // uses must turn into it.
    core::Picture sheet = core::makePicture(512, 32 * settings.importRows, 0xFF102030u);
    std::ofstream(programFile("set.bmp"), std::ios::binary) << core::encodeBmp(sheet);
    platform.answerFile(QString::fromStdString(programFile("set.bmp")));
    platform.answerMessage(MessageAnswer::ok);
    form->ChargerImage();
    // The picture of one pixel a cell and the shrunk one painted from it are checked apart, as
    // either could keep old colours.
    EXPECT_EQ(canvas()->picture().pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(painted(600, 600), 0xFF102030u) << "away from the view's outline";
}

TEST_P(Overview, AClickOrADragMovesTheViewThere)
{
    setSize(1001, 1001);
    open();
    // Zoomed in, each cell takes pixels of its own.
    wheel(120 * 40);
    const int columns = settings.viewColumns;
    const int rows = settings.viewRows;
    mouse(QEvent::MouseButtonPress, centreOf(100, 200), Qt::LeftButton);
    // The cell clicked becomes the centre, with halves rounded down: with 18 by 13 cells, (100,
    // 200) gives left 91 and top 194.
    EXPECT_EQ(form->view().leftColumn, 100 - columns / 2);
    EXPECT_EQ(form->view().topRow, 200 - rows / 2);
    EXPECT_EQ(form->HScroll1()->value(), 100 - columns / 2);
    EXPECT_EQ(form->VScroll1()->value(), 200 - rows / 2);
    EXPECT_EQ(canvas()->viewCells(), QRect(100 - columns / 2, 200 - rows / 2, columns, rows));

    // The button is still down from the press, so this is a drag; centring on the last cell is cut
    // off at the last full view.
    mouse(QEvent::MouseMove, centreOf(1000, 1000), Qt::LeftButton);
    EXPECT_EQ(form->view().leftColumn, 1001 - columns) << "as far as the scroll bar goes";
    EXPECT_EQ(form->view().topRow, 1001 - rows);
    mouse(QEvent::MouseButtonRelease, centreOf(1000, 1000), Qt::NoButton);
    // Same kind of move after the release: only the held button makes it a drag.
    mouse(QEvent::MouseMove, centreOf(0, 0), Qt::NoButton);
    EXPECT_EQ(form->view().leftColumn, 1001 - columns) << "a move without the button leaves the view";

    form->HScroll1()->setValue(3);
    EXPECT_EQ(canvas()->viewCells().left(), 3) << "the scroll bars move the outline";
}

TEST_P(Overview, TheWheelZoomsInAndBackToFit)
{
    setSize(200, 200);
    open();
    const double fit = canvas()->scale();
    wheel(120);
    // One notch multiplies the scale by 1.25.
    EXPECT_DOUBLE_EQ(canvas()->scale(), fit * 1.25);
    wheel(60);
    wheel(60);
    EXPECT_DOUBLE_EQ(canvas()->scale(), fit * 1.25 * 1.25) << "half steps add up";
    // Three notches back from two steps up would end at 0.8 of the fit; the fit is the lower
    // limit.
    wheel(-360);
    EXPECT_DOUBLE_EQ(canvas()->scale(), fit) << "no smaller than the fit";
    wheel(120 * 40);
    EXPECT_DOUBLE_EQ(canvas()->scale(), 8) << "up to 8 pixels a cell";

    setSize(1001, 1001);
    const double whole = canvas()->scale();
    // The same 40 notches start from a scale below 1 here and must still stop at 8, then return to
    // exactly the fit.
    wheel(120 * 40);
    EXPECT_DOUBLE_EQ(canvas()->scale(), 8) << "from below a pixel a cell";
    wheel(-120 * 40);
    EXPECT_DOUBLE_EQ(canvas()->scale(), whole);
}

TEST_P(Overview, ShowsTheOutlinedSelection)
{
    open();
    EXPECT_FALSE(canvas()->selectedCells());
    // Index 2 * columns + 3 is column 3 of row 2, so the corners are (1, 0) and (3, 2).
    select(1, 2 * settings.viewColumns + 3);
    if (!settings.hasProjects) {
        EXPECT_FALSE(canvas()->selectedCells()) << "the reduced build fills at once";
        return;
    }
    EXPECT_EQ(canvas()->selectedCells(), QRect(QPoint(1, 0), QPoint(3, 2)));
    // The selection is held in view cells: scrolled by 4, the same cells on the view cover terrain
    // columns 5 to 7.
    form->HScroll1()->setValue(4);
    EXPECT_EQ(canvas()->selectedCells(), QRect(QPoint(5, 0), QPoint(7, 2))) << "the cells a command would take";
}

TEST_P(Overview, IsShownAtTheNextStartWhereItWasLeft)
{
    platform.setAvailableArea(QRect(0, 0, 1600, 1000));
    open();
    form->overview()->resize(250, 200);
    form->overview()->move(700, 400);
    // Read back after the move instead of assuming 700, 400, so the test compares with where the
    // window really ended up.
    const QPoint place = form->overview()->pos();
    // Destroying the form and starting another over the same settings plays the next start of the
    // program. The overview is still open at that point, which is what brings it back.
    form.reset();
    start();
    ASSERT_TRUE(form->overview());
    EXPECT_TRUE(form->overview()->isVisible());
    EXPECT_EQ(form->overview()->pos(), place);
    EXPECT_EQ(form->overview()->size(), QSize(250, 200));

    form->overview()->close();
    form.reset();
    start();
    // Either no overview was made or it exists hidden; both count as closed.
    EXPECT_FALSE(form->overview() && form->overview()->isVisible()) << "closed, it stays closed";
}

TEST_P(Overview, AKeptPlaceOffTheScreenIsMovedOntoIt)
{
    platform.setAvailableArea(QRect(0, 0, 1600, 1000));
    open();
    // A valid place on the first screen, but wholly outside the smaller one set before the next
    // start.
    form->overview()->move(1500, 900);
    form.reset();
    platform.setAvailableArea(QRect(0, 0, 800, 600));
    start();
    EXPECT_TRUE(QRect(0, 0, 800, 600).contains(form->overview()->frameGeometry()));
}

TEST_P(Overview, TheTileViewsKeysMoveTheView)
{
    setSize(1001, 1001);
    const int columns = settings.viewColumns;
    const int rows = settings.viewRows;
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int left;
        int top;
    };
    // From column 40, row 50, as far as the scroll bars go.
    const std::vector<Case> cases{
        {Qt::Key_Right, Qt::NoModifier, 41, 50},
        {Qt::Key_Left, Qt::NoModifier, 39, 50},
        {Qt::Key_Down, Qt::NoModifier, 40, 51},
        {Qt::Key_Up, Qt::NoModifier, 40, 49},
        {Qt::Key_Right, Qt::ShiftModifier, 40 + columns, 50},
        {Qt::Key_Left, Qt::ShiftModifier, 40 - columns, 50},
        {Qt::Key_Down, Qt::ShiftModifier, 40, 50 + rows},
        {Qt::Key_Up, Qt::ShiftModifier, 40, 50 - rows},
        {Qt::Key_Home, Qt::NoModifier, 0, 50},
        {Qt::Key_End, Qt::NoModifier, 1001 - columns, 50},
        {Qt::Key_Home, Qt::ControlModifier, 0, 0},
        {Qt::Key_End, Qt::ControlModifier, 1001 - columns, 1001 - rows},
    };
    // Each place a key leads to gets a texture number of its own, 1 to 12, so the colour in the
    // view's corner proves that it was redrawn at the right spot.
    for (std::size_t i = 0; i < cases.size(); ++i)
        form->document().model().cells(cases[i].left, cases[i].top) = std::int16_t(i + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Every case starts again from the same place, so none depends on the one before.
        form->HScroll1()->setValue(40);
        form->VScroll1()->setValue(50);
        QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
        // Sent to the tile view directly, so the test does not depend on which widget has the
        // focus.
        QCoreApplication::sendEvent(form->tileView(), &key);
        EXPECT_TRUE(key.isAccepted());
        EXPECT_EQ(form->view().leftColumn, c.left);
        EXPECT_EQ(form->view().topRow, c.top);
        EXPECT_EQ(viewColour(0), textureColour(form->terrain().cells(c.left, c.top))) << "drawn again";
    }
    // From column 0 a step left has nowhere to go and must leave the view where it is.
    form->HScroll1()->setValue(0);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(form->tileView(), &left);
    EXPECT_EQ(form->view().leftColumn, 0) << "no further than the edge";
}

// Passes addresses, so both builds' settings must outlive the tests. The names go into the test
// names, where they must differ and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothBuilds, Overview, ::testing::Values(&tolvekSettings(), &liteSettings()),
    [](const auto& info) { return info.param->hasProjects ? std::string("Tolvek") : std::string("Lite"); });

} // namespace
