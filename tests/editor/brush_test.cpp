// Pinceau, the default tool of the tile view: its sizes, its outline, its status line,
// its menu, and its strokes as undo steps.
#include "editorfixture.h"

#include "brushtool.h"
#include "terrainfile.h"
#include "textpanel.h"
#include "tileviewtools.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QLabel>

namespace {

// Drives the tile view with mouse and key events sent straight to the widgets, then reads the
// result from the terrain. sendEvent returns after the event is handled, so a test can check right
// after a call.
class Brush : public EditorTest {
protected:
    // `button` is the one that changed and `held` those down afterwards: a move passes no button,
    // and the release of a stroke passes none held.
    void mouse(QEvent::Type type, int index, Qt::MouseButton button, Qt::MouseButtons held)
    {
        const QPointF at = QRectF(form->tileView()->cell(index).rect).center();
        QMouseEvent event(type, at, form->tileView()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(form->tileView(), &event);
    }
    // Needs at least one cell, for the press goes to the first and the release to the last.
    void stroke(const std::vector<int>& cells)
    {
        mouse(QEvent::MouseButtonPress, cells.front(), Qt::LeftButton, Qt::LeftButton);
        for (int cell : cells)
            mouse(QEvent::MouseMove, cell, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, cells.back(), Qt::LeftButton, Qt::NoButton);
    }
    void key(QObject* to, int code, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(to, &event);
    }
    // Writes the model directly, which makes no undo step: the undo test finds nothing left to
    // undo after taking back its stroke.
    void terrainOf(int width, int height)
    {
        form->document().model().width = width;
        form->document().model().height = height;
        form->aff();
    }
    // The terrain cells that hold `texture`, as the rectangle they fill; empty for none.
    QRect cellsOf(std::int16_t texture) const
    {
        QRect found;
        int count = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (form->terrain().cells(x, y) == texture) {
                    found |= QRect(x, y, 1, 1);
                    ++count;
                }
        // The union is a bounding rectangle, so its area equals the count only when there are no
        // gaps. With no cell found both are 0. Paint beyond the first 20 × 20 cells is not seen.
        EXPECT_EQ(count, found.width() * found.height()) << "a filled rectangle";
        return found;
    }
    // The view has 18 cells in a row: column 9 of row 5 is 18 × 5 + 9 = 99.
    static int viewIndex(int column, int row) { return 18 * row + column; }
};

TEST_F(Brush, BracketsStepTheSquareWhichIsCentredAndStopsAtTheTerrainsEdge)
{
    struct Case {
        const char* name;
        QString keys; // ] larger, [ smaller
        int column, row; // the view cell under the pointer, with the origin at 0, 0
        QRect painted;
    };
    // A key changes the side by 2, between 1 and 9. Four ] give 9, which around column 9 would
    // cover 5 to 13; the terrain ends at 9, so 5 columns remain. In "]]]]][[" the fifth ] changes
    // nothing, and the two [ go to 7 and 5.
    const Case cases[] = {
        {"the start size", "", 4, 4, QRect(4, 4, 1, 1)},
        {"3 × 3 in the middle", "]", 4, 4, QRect(3, 3, 3, 3)},
        {"3 × 3 at the top-left corner", "]", 0, 0, QRect(0, 0, 2, 2)},
        {"9 × 9 at the right edge", "]]]]", 9, 5, QRect(5, 1, 5, 9)},
        {"no larger than 9 × 9", "]]]]]]", 5, 5, QRect(1, 1, 9, 9)},
        {"back down to 5 × 5", "]]]]][[", 5, 5, QRect(3, 3, 5, 5)},
        {"no smaller than 1 × 1", "[[]", 5, 5, QRect(4, 4, 3, 3)},
    };
    for (const Case& c : cases) {
        start();
        terrainOf(10, 10);
        form->palette()->selectCell(7);
        for (const QChar k : c.keys)
            key(form->tileView(), k == ']' ? Qt::Key_BracketRight : Qt::Key_BracketLeft, k);
        const int index = viewIndex(c.column, c.row);
        mouse(QEvent::MouseMove, index, Qt::NoButton, Qt::NoButton);
        // The outline follows the pointer, so it is read after the move and before the click
        // paints.
        const QRect outline = form->brush().previewRect();
        form->Image1_MouseUp(index, Qt::LeftButton);
        EXPECT_EQ(cellsOf(7), c.painted) << c.name;
        const QRect covered = form->tileView()->cell(viewIndex(c.painted.left(), c.painted.top())).rect
            | form->tileView()->cell(viewIndex(c.painted.right(), c.painted.bottom())).rect;
        // A brush of one cell has no outline. The status line below gives the brush's full side
        // even where the edge cuts the square.
        EXPECT_EQ(outline, c.painted.width() > 1 ? covered : QRect()) << c.name << ": the outline covers the cells it paints";
        EXPECT_EQ(form->statusLine()->text(), QString("Pinceau : %1 × %1").arg(form->brush().side())) << c.name;
    }
}

TEST_F(Brush, IsTheFirstCheckedItemOfTheToolsMenuWithItsKey)
{
    start();
    // Takes the last menu of the bar and its first item, so the order of both matters here.
    QAction* tools = form->menuBar()->actions().back();
    EXPECT_EQ(tools->text(), "Outils");
    QAction* brush = tools->menu()->actions().front();
    EXPECT_EQ(brush->text(), "Pinceau");
    EXPECT_EQ(brush->shortcut(), QKeySequence(Qt::Key_B));
    EXPECT_TRUE(brush->isCheckable());
    EXPECT_TRUE(brush->isChecked());
    ASSERT_NE(brush->actionGroup(), nullptr);
    EXPECT_TRUE(brush->actionGroup()->isExclusive());
    EXPECT_EQ(form->tools().current(), &form->brush());
    EXPECT_EQ(form->statusLine()->text(), "Pinceau : 1 × 1");
}

TEST_F(Brush, TheTextPanelTypesTheBrushsKeys)
{
    start();
    form->Toolbar1_ButtonClick("Texte2");
    QPlainTextEdit* text = form->textPanel()->Text1();
    // The key goes to the text box itself, which must type it and leave the brush at 1.
    key(text, Qt::Key_BracketRight, "]");
    EXPECT_EQ(text->toPlainText(), "]");
    EXPECT_EQ(form->brush().side(), 1);
}

TEST_F(Brush, UndoAndRedoOfAThreeByThreeStrokeGiveBackTheSavedBytes)
{
    start();
    terrainOf(8, 6);
    const std::string before = core::formatTerrain(form->terrain());
    form->palette()->selectCell(3);
    key(form->tileView(), Qt::Key_BracketRight, "]");
    // Squares of 3 × 3 around columns 2, 3 and 4 of row 2 overlap into columns 1 to 5, rows 1 to
    // 3.
    stroke({viewIndex(2, 2), viewIndex(3, 2), viewIndex(4, 2)});
    EXPECT_EQ(cellsOf(3), QRect(1, 1, 5, 3));
    platform.answerFile(QString::fromStdString(programFile("after.map")));
    // The file answer has to be set before this asks for it. Saving here also checks that the undo
    // below still reaches a stroke made before a save.
    form->EnregisterSous();
    const std::string after = readBytes(programFile("after.map"));

    form->Annuler();
    EXPECT_EQ(core::formatTerrain(form->terrain()), before) << "the whole stroke is one step";
    EXPECT_FALSE(form->document().history().canUndo());
    EXPECT_EQ(viewColour(viewIndex(3, 2)), textureColour(0));
    form->Retablir();
    platform.answerFile(QString::fromStdString(programFile("redone.map")));
    form->EnregisterSous();
    EXPECT_EQ(readBytes(programFile("redone.map")), after);
    EXPECT_EQ(viewColour(viewIndex(3, 2)), textureColour(3));
}

} // namespace
