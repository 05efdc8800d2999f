#include "editorfixture.h"
#include "form6.h"
#include "textpanel.h"
#include "windowplacement.h"

#include <QCoreApplication>

#include <functional>
#include <utility>

namespace {

const QRect screen(0, 0, 1600, 1000);

class WindowPlacement : public EditorTest {
protected:
    WindowPlacement()
    {
        platform.setAvailableArea(screen);
        start();
    }
};

// The collision table editor opens over the main window, whole on the screen also when
// the main window is near its bottom.
TEST_F(WindowPlacement, TheCollisionEditorOpensOverTheMainWindowWholeOnTheScreen)
{
    for (const QPoint mainPlace : {QPoint(300, 100), QPoint(900, 640)}) {
        SCOPED_TRACE("the main window at " + std::to_string(mainPlace.y()));
        form->move(mainPlace);
        form->CreeFichierDeColltion();
        auto* window = form->findChild<QWidget*>("Form6");
        ASSERT_NE(window, nullptr);
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(screen.contains(frame));
        EXPECT_TRUE(form->frameGeometry().contains(frame.center())) << "over the main window";
        window->close();
    }
}

// The help windows open where the platform places new windows (the offscreen platform:
// the screen's corner), not over the text panel's buttons; one that would run off the
// screen's available area is moved the least that puts it whole on it.
TEST_F(WindowPlacement, TheHelpWindowsOpenWhereThePlatformPlacesThem)
{
    struct Case {
        const char* screen;
        QRect available;
        QPoint expected;
    };
    const Case cases[] = {
        {"whole screen", screen, {0, 0}},
        {"panels left and top", {100, 50, 1500, 950}, {100, 50}},
    };
    const std::pair<const char*, void (Frame2::*)()> helps[] = {
        {"Form3", &Frame2::showCharacterHelp},
        {"Form5", &Frame2::showScriptHelp},
        {"Form4", &Frame2::showDialogueHelp},
    };
    form->move(900, 640);
    for (const Case& c : cases) {
        platform.setAvailableArea(c.available);
        for (const auto& [name, show] : helps)
            (form->textPanel()->*show)();
        // The platform shows the windows, which tells where it placed them.
        QCoreApplication::processEvents();
        for (const auto& [name, show] : helps) {
            SCOPED_TRACE(std::string(name) + ", " + c.screen);
            auto* window = form->findChild<QWidget*>(name);
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->isVisible()) << "all three stay open";
            EXPECT_EQ(window->frameGeometry().topLeft(), c.expected);
            window->close();
        }
        // A closed help window is deleted, to be made again at the next opening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// At the start, a main window and its palette share the screen without covering each
// other where the screen has room for both.
TEST(StartPlacement, TheMainWindowLeavesItsCompanionRoomOnTheScreen)
{
    struct Case {
        const char* name;
        QRect screen;
        QSize main;
        QSize companion;
        std::function<void(QWidget&, QWidget&, const QRect&)> place;
    };
    const auto topCentre = [](QWidget& main, QWidget& companion, const QRect& area) {
        placeAtTopCentre(&main, &companion, area);
        dock(&companion, &main, area);
    };
    const auto sideBySide = [](QWidget& main, QWidget& companion, const QRect& area) { placeSideBySide(&main, &companion, area); };
    const Case cases[] = {
        {"tile maps, room below", {0, 0, 1920, 1200}, {849, 741}, {585, 379}, topCentre},
        {"tile maps, room beside", {0, 0, 1600, 1000}, {849, 741}, {585, 379}, topCentre},
        {"tile maps, second screen", {1920, 0, 1600, 1000}, {849, 741}, {585, 379}, topCentre},
        {"terrains, side by side", {0, 0, 1280, 1000}, {624, 560}, {522, 394}, sideBySide},
        {"terrains, one below the other", {0, 0, 800, 1000}, {624, 560}, {522, 394}, sideBySide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget main;
        QWidget companion;
        main.setFixedSize(c.main);
        companion.setFixedSize(c.companion);
        c.place(main, companion, c.screen);
        EXPECT_TRUE(c.screen.contains(main.frameGeometry()));
        EXPECT_TRUE(c.screen.contains(companion.frameGeometry()));
        EXPECT_FALSE(main.frameGeometry().intersects(companion.frameGeometry()));
    }
}

} // namespace
