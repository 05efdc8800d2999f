// The tools through the main window: the menu Outils and its keys, the picker in every
// tool, the random set chosen in the palette, and the fills and stamps as undo steps.
#include "editorfixture.h"

#include "brushtool.h"
#include "terrainfile.h"
#include "textpanel.h"
#include "randomtextures.h"
#include "tileviewtoolhost.h"
#include "tileviewtools.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <set>

namespace {

// Runs every test once for each of the settings listed at the end of the file. The parameter goes
// straight to the base fixture, so what a test reads from settings is the build it is running.
class ToolsMenu : public EditorTest, public ::testing::WithParamInterface<const EditorSettings*> {
protected:
    ToolsMenu()
        : EditorTest(*GetParam())
    {
    }
    // Clicks the middle of a cell in either grid, the tile view or the palette. The release
    // reports no button held, as a real one does.
    void click(CellGrid* grid, int index, Qt::KeyboardModifiers modifiers = {})
    {
        const QPointF at = QRectF(grid->cell(index).rect).center();
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, grid->mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
            QCoreApplication::sendEvent(grid, &event);
        }
    }
    void clickView(int column, int row, Qt::KeyboardModifiers modifiers = {})
    {
        // The row length comes from the settings rather than a fixed number, so the same column
        // and row work in both builds.
        click(form->tileView(), settings.viewColumns * row + column, modifiers);
    }
    QAction* item(const char* name) const { return form->menuItem(name); }
    // Sets the size directly in the model, which adds no history step, so the tests can count
    // their own edits from zero.
    void terrainOf(int width, int height)
    {
        form->document().model().width = width;
        form->document().model().height = height;
        form->aff();
    }
};

TEST_P(ToolsMenu, ListsTheToolsWithTheirKeysAfterEveryOtherMenuTheBrushChecked)
{
    start();
    // Taking the last menu on the bar also checks that the tools come after all the others.
    QAction* tools = form->menuBar()->actions().back();
    ASSERT_EQ(tools->text(), "Outils");
    QStringList items;
    // Each entry becomes its text, a space and its key, and a separator becomes a dash. The picker
    // has no key, so its entry ends in the bare space.
    for (QAction* action : tools->menu()->actions())
        items << (action->isSeparator() ? QString("-") : action->text() + " " + action->shortcut().toString());
    const bool stamps = settings.hasProjects;
    QStringList expected = {"Pinceau B", "Pot de peinture F"};
    if (stamps)
        expected << "Tampon S";
    expected << "Pipette " << "-" << "Aléatoire D";
    EXPECT_EQ(items, expected) << "the reduced build copies nothing, so has no stamp";

    QActionGroup* group = item("Pinceau")->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    EXPECT_EQ(group->actions().size(), stamps ? 4 : 3);
    EXPECT_EQ(group->checkedAction(), item("Pinceau"));
    EXPECT_EQ(item("Aleatoire")->actionGroup(), nullptr) << "a mode beside the tools";
    EXPECT_TRUE(item("Aleatoire")->isCheckable());
}

TEST_P(ToolsMenu, TheKeysChooseToolsInTheTileViewOnly)
{
    start();
    form->show();
    // The keys belong to the tile view, so the window must be active and the view must have the
    // focus before a key is sent.
    QApplication::setActiveWindow(form.get());
    form->tileView()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->tileView(), Qt::Key_F);
    EXPECT_EQ(form->menuItem("PotDePeinture")->isChecked(), true);
    EXPECT_EQ(form->statusLine()->text(), "Pot de peinture");
    QTest::keyClick(form->tileView(), Qt::Key_B);
    EXPECT_EQ(form->tools().current(), &form->brush());
    EXPECT_EQ(form->statusLine()->text(), "Pinceau : 1 × 1");

    // The rest needs a text panel, and a build without one returns null here.
    if (!form->textPanel())
        return;
    form->Toolbar1_ButtonClick("Texte2");
    QPlainTextEdit* text = form->textPanel()->Text1();
    text->setFocus();
    // These letters are the keys of the bucket, the stamp and the random mode. The brush is the
    // current tool and its own key is left out, so a letter that reached the menu would show as a
    // changed check mark.
    QTest::keyClicks(text, "fsd");
    EXPECT_EQ(text->toPlainText(), "fsd") << "typed in the text panel, they are text";
    EXPECT_TRUE(item("Pinceau")->isChecked());
    EXPECT_FALSE(item("Aleatoire")->isChecked());
}

TEST_P(ToolsMenu, AltClickPicksInEveryToolAndTheBucketFillIsOneStep)
{
    start();
    terrainOf(6, 5);
    form->palette()->selectCell(9);
    // Paints the one cell of texture 9 with the brush, which is the single history step counted
    // below.
    clickView(4, 4);
    form->palette()->selectCell(2);
    item("PotDePeinture")->trigger();
    // The bucket is current with texture 2 selected. Had it taken this click, the cell would turn
    // to 2 and the history would hold two steps.
    clickView(4, 4, Qt::AltModifier);
    EXPECT_EQ(form->palette()->Text1(), "9") << "the picker, not the bucket";
    EXPECT_TRUE(form->palette()->cells()->cell(9).framed);
    EXPECT_FALSE(form->palette()->cells()->cell(2).framed);
    EXPECT_EQ(form->document().history().stack().count(), 1) << "picking edits nothing";

    form->palette()->selectCell(2);
    // The fill starts in the opposite corner and gets around (4, 4) by way of (5, 3) to reach (5,
    // 4).
    clickView(0, 0);
    EXPECT_EQ(form->terrain().cells(5, 4), 2) << "the bucket fills the region of the clicked texture";
    EXPECT_EQ(form->terrain().cells(4, 4), 9) << "and leaves out the cell of another";
    EXPECT_EQ(form->terrain().cells(6, 0), 0) << "and the cells beyond the terrain";
    EXPECT_EQ(viewColour(0), textureColour(2));
    // The cell of texture 9 came from an earlier step, so it must survive this undo.
    form->Annuler();
    EXPECT_EQ(form->terrain().cells(5, 4), 0) << "one undo takes the fill back";
    EXPECT_EQ(form->terrain().cells(4, 4), 9);
}

TEST_P(ToolsMenu, TheRandomSetComesFromCtrlClicksInThePaletteAndPaintsTheBrushAndTheFills)
{
    start();
    terrainOf(20, 12);
    CellGrid* palette = form->palette()->cells();
    // Texture 4 is clicked twice and drops out again, which leaves 3 and 5 in the set.
    for (int texture : {3, 4, 5, 4})
        click(palette, texture, Qt::ControlModifier);
    EXPECT_TRUE(palette->cell(3).framed);
    EXPECT_FALSE(palette->cell(4).framed) << "a second Ctrl+click takes it out";
    EXPECT_TRUE(palette->cell(5).framed);
    EXPECT_EQ(form->palette()->Text1(), "0") << "a Ctrl+click selects nothing";

    // Texture 7 is not in the set, so any cell that ignored the random mode would show up as a 7
    // and break the count below.
    form->palette()->selectCell(7);
    item("Aleatoire")->trigger();
    EXPECT_EQ(form->statusLine()->text(), "Aléatoire : oui");
    // Four steps take the brush from 1 × 1 to 9 × 9, so the click at (5, 5) covers columns and
    // rows 1 to 9.
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(form->tileView(), Qt::Key_BracketRight);
    clickView(5, 5);
    // The reduced build fills at the second corner; the full one with Remplir Selection.
    form->Image1_MouseUp(10, Qt::RightButton);
    // The corners are column 10 of row 0 and column 11 of row 9, a block of 2 × 10 = 20 cells
    // beside the brush's area and not overlapping it.
    form->Image1_MouseUp(settings.viewColumns * 9 + 11, Qt::RightButton);
    if (settings.hasProjects)
        form->RemplirSelection();
    // Gathers just the 81 cells of the brush and the 20 of the fill; other cells in this range
    // were never painted and would add zeros.
    std::multiset<std::int16_t> painted;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            if ((x >= 1 && x <= 9 && y >= 1 && y <= 9) || x >= 10)
                painted.insert(form->terrain().cells(x, y));
    EXPECT_EQ(painted.count(3) + painted.count(5), 81u + 20u) << "the 9 × 9 brush and the fill paint picks of the set";
    // An even split of 101 cells is about 50 each, so this low bound only rules out that one
    // texture took nearly everything.
    EXPECT_GT(painted.count(3), 10u);
    EXPECT_GT(painted.count(5), 10u);

    const std::string done = core::formatTerrain(form->terrain());
    // Takes back the last step and repeats it. Equal text means that the edit keeps the textures
    // it picked, since new picks would almost surely differ.
    form->Annuler();
    form->Retablir();
    EXPECT_EQ(core::formatTerrain(form->terrain()), done) << "the redo gives the same picks back";
}

TEST_P(ToolsMenu, ALongStatusEndsInAnEllipsisAndLeavesTheMenusOnTheBar)
{
    start();
    form->show();
    RandomTextures random;
    // A second host on the window's own status label, so that showStatus can be called with any
    // text without going through a tool.
    TileViewToolHost host(form->document(), form->tiles(), *form->palette(), {}, random, *form->statusLine());
    // The 200 extra letters make the text too long for the space on the bar, so it has to be
    // shortened.
    const QString text = "Le tampon est vide : copiez d'abord un bloc du terrain (Copier). " + QString("x").repeated(200);
    host.showStatus(text);
    EXPECT_EQ(form->statusLine()->toolTip(), text) << "whole in the tooltip";
    EXPECT_TRUE(form->statusLine()->text().endsWith(QChar(0x2026)));
    // Lets pending layout work finish, so that the menu positions below are the ones in use with
    // the long text.
    QCoreApplication::processEvents();
    for (QAction* menu : form->menuBar()->actions())
        EXPECT_TRUE(form->menuBar()->rect().contains(form->menuBar()->actionGeometry(menu))) << menu->text().toStdString();
    // A short text must also clear the tooltip that the long one left behind.
    host.showStatus("Pinceau : 1 × 1");
    EXPECT_EQ(form->statusLine()->text(), "Pinceau : 1 × 1");
    EXPECT_TRUE(form->statusLine()->toolTip().isEmpty());
}

// The names are chosen by comparing addresses, which relies on tolvekSettings() returning the same
// object on every call. They end up in the test names, where only letters, digits and underscores
// may be used.
INSTANTIATE_TEST_SUITE_P(Builds, ToolsMenu, ::testing::Values(&tolvekSettings(), &liteSettings()),
    [](const auto& info) { return info.param == &tolvekSettings() ? std::string("tolvek") : std::string("lite"); });

} // namespace
