// The tile view hands its events to the current tool, and draws what an edit changed
// from the pictures it already holds.
#include "editorfixture.h"

#include "tileviewtools.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>

#include <filesystem>

namespace {

// Sends Qt events to the tile view itself, so the way from a pixel to a cell index and on to the
// current tool is tested too, not only the window's handlers.
class TileViewTest : public EditorTest {
protected:
    // Aims at the middle of a view cell. The button is the one that changed and held is what stays
    // down after the event: a drag passes NoButton with LeftButton held, a release passes its
    // button with nothing held.
    void mouse(QEvent::Type type, int index, Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = {})
    {
        const QPointF at = QRectF(form->tileView()->cell(index).rect).center();
        QMouseEvent event(type, at, form->tileView()->mapToGlobal(at), button, held, modifiers);
        QCoreApplication::sendEvent(form->tileView(), &event);
    }
    // A key event starts out accepted, so a false result means that a handler ignored it.
    bool key(int code)
    {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(form->tileView(), &event);
        return event.isAccepted();
    }
};

// Writes down what it is told, and takes the keys it is given.
class RecordingTool : public ViewTool {
public:
    void press(const CellEvent& e) override { heard.push_back("press " + std::to_string(e.index) + modifiers(e)); }
    void drag(const CellEvent& e) override { heard.push_back("drag " + std::to_string(e.index)); }
    void release(const CellEvent& e) override { heard.push_back("release " + std::to_string(e.index)); }
    void hover(const CellEvent& e) override { hovered = e.index; }
    bool key(const QKeyEvent& k) override
    {
        heard.push_back("key " + std::to_string(k.key()));
        // Only the right bracket is claimed. False for another key leaves it to the view, which is
        // how the right arrow still scrolls in the test below.
        return k.key() == Qt::Key_BracketRight;
    }
    void deactivate() override { heard.push_back("deactivate"); }
    static std::string modifiers(const CellEvent& e) { return e.modifiers & Qt::ShiftModifier ? " shift" : ""; }

    std::vector<std::string> heard;
    // Leaving the view is also reported as -1, so a test has to hover over a real cell first to
    // tell the two apart.
    int hovered = -1;
};

TEST_F(TileViewTest, TheCurrentToolHearsTheLeftButtonAndTheKeysInEveryToolTheOtherButtonsSetCorners)
{
    start();
    RecordingTool tool;
    RecordingTool other;
    form->tools().setCurrent(tool);
    mouse(QEvent::MouseButtonPress, 0, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    mouse(QEvent::MouseMove, 1, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, 1, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(tool.heard, (std::vector<std::string>{"press 0 shift", "drag 1", "release 0"})) << "the release is the press cell's";
    EXPECT_EQ(form->terrain().cells(1, 0), 0) << "the default tool paints nothing";

    // With 18 cells to a row, 19 and 21 are columns 1 and 3 of row 1, which gives a selection
    // three cells wide and one high.
    for (int cell : {19, 21}) {
        mouse(QEvent::MouseButtonPress, cell, Qt::RightButton, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, cell, Qt::RightButton, Qt::NoButton);
    }
    EXPECT_EQ(form->selectedCells(), QRect(1, 1, 3, 1)) << "the right button still selects";
    EXPECT_EQ(tool.heard.size(), 3u);

    // A move with no button held is a hover, not a drag. Cell 40 is 18 * 2 + 4, hence column 4 and
    // row 2 in the caption.
    mouse(QEvent::MouseMove, 40, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(tool.hovered, 40);
    EXPECT_EQ(form->windowTitle(), "Vardune -  4   2") << "the caption follows the pointer";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(form->tileView(), &leave);
    EXPECT_EQ(tool.hovered, -1) << "leaving the view is a hover over no cell";

    EXPECT_TRUE(key(Qt::Key_BracketRight));
    // The view stays where it was because the tool took the key; a key that the tool refuses
    // scrolls it by one column.
    EXPECT_EQ(form->view().leftColumn, 0);
    key(Qt::Key_Right);
    EXPECT_EQ(form->view().leftColumn, 1) << "a key the tool leaves still moves the view";

    form->tools().setCurrent(other);
    EXPECT_EQ(tool.heard.back(), "deactivate");
}

TEST_F(TileViewTest, AStrokePaintsEachCellEnteredAndThePressCellAtTheReleaseAsOneStep)
{
    start();
    form->palette()->selectCell(4);
    // Cells 1 and 19 are painted as the drag enters them, but cell 0 waits for the release, which
    // carries the index of the press.
    mouse(QEvent::MouseButtonPress, 0, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, 1, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(form->terrain().cells(0, 0), 0) << "the press paints nothing yet";
    EXPECT_EQ(form->terrain().cells(1, 0), 4);
    EXPECT_EQ(viewColour(1), textureColour(4)) << "the view shows the stroke as it goes";
    mouse(QEvent::MouseMove, 19, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, 19, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(form->terrain().cells(0, 0), 4);
    EXPECT_EQ(form->terrain().cells(1, 1), 4);
    form->Annuler();
    for (auto [x, y] : {std::pair(0, 0), std::pair(1, 0), std::pair(1, 1)})
        EXPECT_EQ(form->terrain().cells(x, y), 0) << "one undo takes the whole stroke back";
    // Three cells were painted, so an empty history after a single undo shows that they were
    // recorded as one step.
    EXPECT_FALSE(form->document().history().canUndo());
}

// Counts the paint events of a widget and the area they cover.
class PaintCounter : public QObject {
public:
    // Qt may merge several updates into one paint event, so the area is gathered as well as the
    // count: one event alone would not prove that a single cell was redrawn.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++events;
            painted |= static_cast<QPaintEvent*>(event)->region();
        }
        // False lets the event go on to the widget, which still paints as usual.
        return false;
    }
    int events = 0;
    QRegion painted;
};

TEST_F(TileViewTest, APaintRedrawsItsOneCellFromThePicturesAlreadyLoaded)
{
    start();
    // Texture 5 is shown in cell 0 first so that its picture is in memory before the folder is
    // removed. The paint of cell 1 can then only succeed from that copy.
    form->document().model().cells(0, 0) = 5;
    form->aff();
    form->show();
    // Handles the paint events caused by show() now, before the counter is installed, so that they
    // are not counted.
    QCoreApplication::processEvents();
    // Every picture the paint needs was shown once: none is read from disk again.
    std::filesystem::remove_all(folder.path() + settings.textureFolder);

    PaintCounter counter;
    form->tileView()->installEventFilter(&counter);
    form->palette()->selectCell(5);
    form->Image1_MouseUp(1, Qt::LeftButton);
    // The release only asks for a repaint; the paint event arrives while events are processed
    // here.
    QCoreApplication::processEvents();
    form->tileView()->removeEventFilter(&counter);
    EXPECT_EQ(viewColour(1), textureColour(5));
    EXPECT_EQ(counter.events, 1);
    EXPECT_TRUE(QRegion(form->tileView()->cell(1).rect).contains(counter.painted.boundingRect())) << "its cell and nothing more";
}

} // namespace
