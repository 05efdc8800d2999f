/*
 * Starts the main window on a scripted platform and checks its first state, its menus, its scroll
 * bars, the docking of the palette and the closing. Whatever the start itself uses, such as the
 * default palette file or the answer to a message, has to be in place before start(). The docking
 * tests set the available screen area, then move or place the main window, and compare frame
 * rectangles. In those, bottom() and right() name the last pixel inside, so a neighbour begins one
 * pixel further on.
 */
#include "tilemapfixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>

#include <filesystem>
#include <functional>

namespace {

using MainWindowTest = TileMapTest;
using platform::MessageAnswer;
using Kind = ScriptedPlatform::Kind;

TEST_F(MainWindowTest, StartsWithABlankMapAndTheDefaultPaletteDockedBelow)
{
    start();
    EXPECT_EQ(form->windowTitle(), "Brannic Oskaro");
    EXPECT_EQ(form->zoomFactor(), 2);
    EXPECT_TRUE(form->drawReady());
    EXPECT_EQ(form->currentMap()->Cols(), 20);
    EXPECT_EQ(form->currentMap()->Rows(), 20);
    EXPECT_EQ(codes(), std::vector<std::string>(400, "00"));
    EXPECT_EQ(form->mapFileName(), "");

    frmTextures& palette = *form->palette();
    EXPECT_EQ(palette.windowTitle(), "Textures");
    EXPECT_TRUE(palette.isVisible());
    EXPECT_EQ(palette.palettePicture().size(), QSize(128, 96));
    EXPECT_EQ(palette.Tag(), "00");
    EXPECT_TRUE(palette.previewPicture().isNull()) << "nothing is picked at start";
    const QRect main = form->frameGeometry();
    // top() + height() is the first row below the frame, one more than bottom().
    EXPECT_EQ(palette.frameGeometry().topLeft(), QPoint(main.left(), main.top() + main.height()));
    EXPECT_EQ(platform.callsOf(Kind::processEvents).size(), 1u);
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(MainWindowTest, AMissingDefaultPaletteIsReportedAndThePaletteStartsEmpty)
{
    std::filesystem::remove(programFile("defaut.bmp"));
    // The default palette is loaded inside start(), so the answer to its message has to be waiting
    // by then.
    platform.answerMessage(MessageAnswer::ok);
    start();
    const auto messages = platform.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith("Cannot load the palette picture “" + programPath("defaut.bmp") + "”"))
        << messages[0].toStdString();
    EXPECT_TRUE(form->palette()->palettePicture().isNull());
    EXPECT_TRUE(form->palette()->isVisible());
    EXPECT_TRUE(form->drawReady());

    // A failed start must not leave the palette unusable: a picture loaded later can be picked
    // from, (40, 40) lying in column 1, row 1.
    writePalette(programFile("later.bmp"), 64, 64);
    platform.answerFile(programPath("later.bmp"));
    form->mnuLoadPal();
    form->palette()->pressPalette({40, 40});
    EXPECT_EQ(form->palette()->Tag(), "11");
}

TEST_F(MainWindowTest, TheMenuBarInOrder)
{
    start();
    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
        int checked; // -1: no check mark
    };
    // An empty caption marks a separator. Entries are compared by position, so a changed order
    // fails as much as a changed text.
    const std::vector<std::pair<QString, std::vector<Item>>> menus = {
        {"File",
            {{"mnuNew", "New", "Ctrl+N", -1}, {"mnuClear", "Clear", "Ctrl+C", -1}, {"tir2", "", "", -1},
                {"mnuOpen", "Open", "Ctrl+O", -1}, {"tir1", "", "", -1}, {"mnuSave", "Save", "Ctrl+S", -1},
                {"mnuSaveAs", "Save as ...", "", -1}, {"tr3", "", "", -1}, {"mnuQuit", "Quit", "Ctrl+Q", -1}}},
        {"Texture",
            {{"mnuLoadPal", "Load Palette", "Ctrl+L", -1}, {"mnuShowPal", "Show Palette", "Ctrl+P", 1},
                {"tir5", "", "", -1}, {"mnuFill", "Fill Selection With", "F2", -1}, {"tirUndo", "", "", -1},
                {"mnuUndo", "Undo", "Alt+Backspace", -1}, {"mnuRedo", "Redo", "Ctrl+Y", -1}}},
        {"Options",
            {{"mnuZoom", "Zoom", "Ctrl+Z", -1}, {"mnuGrid", "Grid ON", "Ctrl+G", 1}, {"mnuLock", "Lock Texture Form", "Ctrl+K", 1},
                {"mnuAllTop", "Palette always on top", "Ctrl+T", 0}}},
        {"Help", {{"mnuHelp", "Help", "F1", -1}, {"mnuAbout", "About", "", -1}}},
        {"Tools",
            {{"mnuBrush", "Brush", "B", 1}, {"mnuStamp", "Stamp", "S", 0}, {"mnuBucket", "Bucket Fill", "F", 0},
                {"mnuPicker", "Picker", "", 0}, {"tirRandom", "", "", -1}, {"mnuRandom", "Random", "D", 0}}},
    };
    const QList<QAction*> bar = form->menuBar()->actions();
    // The loop below indexes both lists together, so a difference in length has to stop the test
    // before an index runs past the end.
    ASSERT_EQ(bar.size(), qsizetype(menus.size()));
    for (std::size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(bar[qsizetype(m)]->text(), menus[m].first);
        const QList<QAction*> items = bar[qsizetype(m)]->menu()->actions();
        ASSERT_EQ(items.size(), qsizetype(menus[m].second.size())) << menus[m].first.toStdString();
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Item& expected = menus[m].second[std::size_t(i)];
            const QAction& item = *items[i];
            EXPECT_EQ(item.objectName(), expected.name);
            EXPECT_EQ(item.isSeparator(), *expected.caption == '\0') << expected.name;
            EXPECT_EQ(item.text(), expected.caption);
            EXPECT_EQ(item.shortcut().toString(), expected.shortcut) << expected.name;
            // Folds two properties into one number: -1 for an entry that cannot be checked, else 0
            // or 1. An unchecked entry and a plain one would otherwise look the same.
            EXPECT_EQ(item.isCheckable() ? int(item.isChecked()) : -1, expected.checked) << expected.name;
        }
    }
}

TEST_F(MainWindowTest, TheScrollBarsRunAlongTheRightAndBottomEdges)
{
    start();
    for (const QSize size : {QSize(900, 700), QSize(300, 200)}) {
        form->resize(size);
        QWidget& outer = *form->Outer();
        ASSERT_EQ(&outer, form->centralWidget()) << "the canvas area fills the client area between the bars";
        // The heights of the menu and status bars are read from the widgets, as they depend on the
        // style and font in use.
        EXPECT_EQ(outer.geometry(), QRect(0, form->menuBar()->height(), form->width(),
                                        form->height() - form->menuBar()->height() - form->statusBar()->height()));
        // The vertical bar takes the full height and the horizontal one stops 19 pixels short of
        // the right edge, so the two do not overlap in the corner.
        EXPECT_EQ(form->VScroll1()->geometry(), QRect(outer.width() - 19, 0, 19, outer.height()));
        EXPECT_EQ(form->HScroll1()->geometry(), QRect(0, outer.height() - 17, outer.width() - 19, 17));
    }
    // An area of 10 × 8 is smaller than either bar is thick. The vertical bar shrinks to the 10
    // columns there are, which leaves the horizontal one a width of 0 rather than 10 - 19 = -9.
    form->Outer()->resize(10, 8);
    EXPECT_EQ(form->VScroll1()->geometry(), QRect(0, 0, 10, 8)) << "a tiny window gets no negative sizes";
    EXPECT_EQ(form->HScroll1()->geometry(), QRect(0, 0, 0, 8));
    EXPECT_EQ(form->Inner()->pos(), QPoint(0, 0)) << "the canvas keeps its place";
}

TEST_F(MainWindowTest, ThePaletteFollowsTheMainWindowWhileLocked)
{
    start();
    frmTextures& palette = *form->palette();
    // Reads both frames at each call, so one check serves after a move, a resize and a new lock.
    const auto expectDocked = [&] {
        const QRect main = form->frameGeometry();
        EXPECT_EQ(palette.frameGeometry().topLeft(), QPoint(main.left(), main.top() + main.height()));
    };
    form->move(120, 40);
    expectDocked();
    form->resize(700, 500);
    expectDocked();

    form->menuItem("mnuLock")->setChecked(false);
    // Taken after unlocking, so that only the move of the main window is tested.
    const QPoint left = palette.pos();
    form->move(200, 90);
    EXPECT_EQ(palette.pos(), left) << "unlocked, the palette stays where it is";
    // Locking docks the palette at once, without waiting for the next move of the main window.
    form->menuItem("mnuLock")->setChecked(true);
    expectDocked();
}

// Docked, the palette lies whole on the screen: below the main window where it fits
// there, else above it, else beside it, else below it moved up onto the screen, where
// the window manager keeps it over the main window it belongs to.
TEST_F(MainWindowTest, ThePaletteIsDockedWhereItLiesWholeOnTheScreen)
{
    struct Case {
        const char* where;
        QRect screen;
        QPoint main;
        // Computes the expected corner from the sizes the windows really have, so the cases fix
        // only the screen and the main window's position.
        std::function<QPoint(const QRect& main, const QSize& palette, const QRect& screen)> expected;
    };
    // Adding or subtracting one pixel turns Qt's inclusive edges into the neighbour's first pixel.
    // In "moved up below", a palette 200 high on a screen 850 high would start at 849 + 1 - 200 =
    // 650 and end on the last row, 849. The last case has a screen starting at x 1600, which fails
    // any docking that takes the screen's left edge to be 0.
    const Case cases[] = {
        {"below", {0, 0, 1600, 1000}, {100, 100}, [](const QRect& m, const QSize&, const QRect&) { return m.bottomLeft() + QPoint(0, 1); }},
        {"above", {0, 0, 1600, 1000}, {100, 281},
            [](const QRect& m, const QSize& p, const QRect&) { return m.topLeft() - QPoint(0, p.height()); }},
        {"right", {0, 0, 1600, 850}, {100, 60}, [](const QRect& m, const QSize&, const QRect&) { return m.topRight() + QPoint(1, 0); }},
        {"left", {0, 0, 1600, 850}, {740, 60}, [](const QRect& m, const QSize& p, const QRect&) { return m.topLeft() - QPoint(p.width(), 0); }},
        {"moved up below", {0, 0, 1100, 850}, {150, 60},
            [](const QRect& m, const QSize& p, const QRect& s) { return QPoint(m.left(), s.bottom() + 1 - p.height()); }},
        {"below, on a screen right of the first", {1600, 0, 1280, 1024}, {1700, 0},
            [](const QRect& m, const QSize&, const QRect&) { return m.bottomLeft() + QPoint(0, 1); }},
    };
    start();
    frmTextures& palette = *form->palette();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The area comes first, because the move after it is what makes the palette dock.
        platform.setAvailableArea(c.screen);
        form->move(c.main);
        const QRect main = form->frameGeometry();
        const QRect docked = palette.frameGeometry();
        EXPECT_EQ(docked.topLeft(), c.expected(main, docked.size(), c.screen));
        EXPECT_TRUE(c.screen.contains(docked)) << "the palette is whole on the screen";
    }
    // This is the "above" case again. If the palette grew by 40 rows with its top left in place,
    // it would cover the main window, so it has to move up by as much.
    platform.setAvailableArea({0, 0, 1600, 1000});
    form->move(100, 281);
    palette.setFixedSize(palette.size() + QSize(0, 40));
    EXPECT_EQ(palette.frameGeometry().bottom() + 1, form->frameGeometry().top()) << "docked again at its new size";
}

// At the start, with the 512 × 352 palette of the game: where the screen has room for
// both below or beside each other, the main window keeps its declared size; on a
// 1280 × 1024 screen it starts lower, so that the palette docks whole below it.
TEST_F(MainWindowTest, TheStartLeavesThePaletteRoomWholeOnTheScreenApartFromTheMainWindow)
{
    struct Case {
        const char* screen;
        QRect available;
        // Whether the main window keeps its full size, or has to give up height for the palette.
        bool declaredSize;
        // Whether the palette must sit directly under the main window; where false, any place on
        // the screen clear of it will do.
        bool below;
    };
    // The bare sizes already rule places out. Stacked, they need 716 + 352 = 1068 rows, too many
    // for 1024, 996 or 1000; side by side, they need 849 + 512 = 1361 columns, too many for 1280
    // but not for 1600. So only the 1280-wide screens cost the main window height.
    const Case cases[] = {
        {"1280 × 1024", {0, 0, 1280, 1024}, false, true},
        {"1280 × 1024 under a top panel", {0, 28, 1280, 996}, false, true},
        {"1920 × 1200", {0, 0, 1920, 1200}, true, true},
        {"1600 × 1000", {0, 0, 1600, 1000}, true, false},
    };
    const QSize declared(849, 716);
    // Written before start(), which loads the default palette from this file.
    writePalette(programFile("defaut.bmp"), 512, 352);
    start();
    frmTextures& palette = *form->palette();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        platform.setAvailableArea(c.available);
        // An earlier case may have lowered the window, so each one begins again from the declared
        // size.
        form->resize(declared);
        form->placeAtStart();
        const QSize placed = form->size();
        // A second placement would expose one that takes a little more height each time it runs.
        form->placeAtStart();
        EXPECT_EQ(form->size(), placed) << "placed again, the windows keep their sizes";
        const QRect main = form->frameGeometry();
        const QRect docked = palette.frameGeometry();
        EXPECT_TRUE(c.available.contains(main));
        EXPECT_TRUE(c.available.contains(docked)) << "the palette is whole on the screen";
        EXPECT_FALSE(main.intersects(docked)) << "the palette covers none of the main window";
        if (c.below) {
            EXPECT_EQ(docked.topLeft(), main.bottomLeft() + QPoint(0, 1));
        }
        if (c.declaredSize) {
            EXPECT_EQ(form->size(), declared);
        } else {
            // Only the height may give way. Both narrow screens end at row 1023, the second
            // because 28 + 996 - 1 = 1023, and the palette has to reach exactly that row.
            EXPECT_EQ(form->width(), declared.width());
            EXPECT_EQ(docked.bottom(), c.available.bottom()) << "lower by just what the palette needs";
        }
    }
}

TEST_F(MainWindowTest, ClosingAnUnchangedMapEndsTheProgramWithoutAQuestion)
{
    start();
    form->close();
    EXPECT_TRUE(platform.ended());
    // The palette is a window of its own, so closing the main window has to take it away too.
    EXPECT_FALSE(form->palette()->isVisible());
    EXPECT_TRUE(platform.messages().empty());
}

} // namespace
