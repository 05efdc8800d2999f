// What the reduced build does differently from the full editor.
#include "bmp.h"
#include "editorfixture.h"
#include "picture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

namespace {

using platform::MessageAnswer;

// Starts the form with the reduced settings in its constructor, so each test begins with a running
// editor.
class Lite : public EditorTest {
protected:
    Lite()
        : EditorTest(liteSettings())
    {
        start();
    }

    // View cells are numbered row by row, 12 to a row: column 5 of row 3 is 12 * 3 + 5 = 41. The
    // index counts from the view's corner, not the terrain's.
    static int viewIndex(int column, int row) { return 12 * row + column; }
};

TEST_F(Lite, ShowsATwelveByTenViewFromItsOwnFolder)
{
    EXPECT_EQ(settings.texturePicture(folder.path(), 4), folder.path() + "/data/p4.bmp");
    EXPECT_EQ(settings.blackPicture(folder.path()), folder.path() + "/data/black.bmp");
    ASSERT_EQ(form->tileView()->cellCount(), 120);
    // The starting terrain is 3 by 3 cells of texture 0; whatever lies outside it in the view is
    // black.
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(viewColour(i), i % 12 < 3 && i / 12 < 3 ? textureColour(0) : black) << i;
    EXPECT_EQ(form->tileView()->cell(119).rect.topLeft(), QPoint(11 * 32, 9 * 32));
    EXPECT_EQ(form->tileView()->cell(12).rect.topLeft(), QPoint(0, 32));
    EXPECT_EQ(form->centralWidget()->size(), QSize(425, 368));
    EXPECT_EQ(form->Toolbar1(), nullptr);
    EXPECT_EQ(form->textPanel(), nullptr);
}

// The file name travels with the undo step: undo brings back the saved name and the saved state
// together, and redo takes the name away again.
TEST_F(Lite, UndoingNouveauGivesBackTheTerrainsFile)
{
    // Saving first leaves nothing unsaved, so the new terrain asks for its width and height
    // without a question before them.
    platform.answerFile(QString::fromStdString(programFile("a.map")));
    form->EnregisterSous();
    platform.answerInput("5");
    platform.answerInput("4");
    form->NouveauTerrain();
    EXPECT_EQ(form->document().file(), "") << "a new terrain has no file";
    form->Annuler();
    EXPECT_EQ(form->document().file(), programFile("a.map"));
    EXPECT_FALSE(form->hasUnsavedChanges());
    form->Retablir();
    EXPECT_EQ(form->document().file(), "");
    EXPECT_EQ(form->terrain().width, 5);
}

TEST_F(Lite, HasItsOwnPaletteAndMenus)
{
    // These three items may have shortcuts; the loop requires every other item it visits to have
    // none.
    const QStringList keyedCaptions = {"Annuler", "Rétablir", "Aperçu"};
    ASSERT_EQ(form->palette()->cells()->cellCount(), 80);
    EXPECT_EQ(paletteColour(79), textureColour(79));
    EXPECT_EQ(form->palette()->size(), QSize(516, 162));
    EXPECT_EQ(form->palette()->minimumSize(), form->palette()->maximumSize()) << "a fixed border";

    QStringList captions;
    for (QAction* menu : form->menuBar()->actions()) {
        // The tools have their own keys, after every other menu.
        if (menu->text() == "Outils")
            break;
        // Flattens the menus into one list, each menu's caption followed by its items, with a dash
        // for a separator, so order and grouping are checked in one comparison.
        captions << menu->text();
        for (QAction* item : menu->menu()->actions()) {
            captions << (item->isSeparator() ? QString("-") : item->text());
            if (!keyedCaptions.contains(item->text())) {
                EXPECT_TRUE(item->shortcut().isEmpty());
            }
        }
    }
    // The declared items, then the undo items and the overview.
    EXPECT_EQ(captions, QStringList({"Fichier", "Nouveau", "Ouvrir", "Enregister Sous", "Quitter", "Terrain", "Charger Image", "-",
                            "Annuler", "Rétablir", "-", "Aperçu"}));
    EXPECT_EQ(form->menuBar()->actions().back()->text(), "Outils");
}

// Corners are kept as view cells and turned into terrain cells at the second click. The view
// scrolls by 10 between the clicks, so columns 5 and 2 become 15 and 12.
TEST_F(Lite, TheSecondCornerFillsTheRectangleAtOnce)
{
    form->document().model().width = 40;
    form->document().model().height = 40;
    form->palette()->selectCell(6);
    // First corner, at view column 5, row 3, before the scrolling.
    form->Image1_MouseUp(viewIndex(5, 3), Qt::RightButton);
    form->HScroll1()->setValue(10);
    form->Image1_MouseUp(viewIndex(7, 7), Qt::LeftButton);
    // View column 7 plus the scroll of 10 gives 17, outside the rectangle to come, so the fill
    // cannot hide this paint.
    EXPECT_EQ(form->terrain().cells(17, 7), 6) << "a left release between the corners paints";
    form->palette()->selectCell(9);
    // The middle button sets a corner as the right one does, and the paint in between has not
    // dropped the first.
    form->Image1_MouseUp(viewIndex(2, 7), Qt::MiddleButton);
    int filled = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            filled += form->terrain().cells(x, y) == 9;
    // Columns 12 to 15 by rows 3 to 7: 4 * 5 = 20 cells, both corners included.
    EXPECT_EQ(filled, 20);
    EXPECT_EQ(form->terrain().cells(12, 3), 9) << "at the scroll origin of the second release";
    EXPECT_EQ(form->terrain().cells(15, 7), 9);
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_EQ(form->selection().cornerClicks, 0);
    // The view itself was redrawn: its column 2 shows terrain column 12 at this scroll.
    EXPECT_EQ(viewColour(viewIndex(2, 3)), textureColour(9));
}

TEST_F(Lite, TheCaptionStaysWhileThePointerMoves)
{
    form->Image1_MouseMove(20);
    EXPECT_EQ(form->windowTitle(), "Vardune");
}

TEST_F(Lite, NewTerrainAsksForItsSize)
{
    // Width is asked first, then height.
    platform.answerInput("8");
    platform.answerInput("6");
    form->NouveauTerrain();
    EXPECT_EQ(form->terrain().width, 8);
    // The bar runs to the last column, 8 - 1, and not to the last full view.
    EXPECT_EQ(form->HScroll1()->maximum(), 7);
    // Column 8 and row 6 are the first ones outside an 8 by 6 terrain.
    EXPECT_EQ(viewColour(viewIndex(8, 0)), black);
    EXPECT_EQ(viewColour(viewIndex(0, 6)), black);
    EXPECT_EQ(platform.callsOf(ScriptedPlatform::Kind::inputBox)[0].title, "Quillon");

    // The new size is an unsaved change: not saved.
    platform.answerMessage(MessageAnswer::no);
    // One number is enough here: a width of 0 is refused at once and the height is not asked for.
    platform.answerInput("0");
    platform.answerMessage(MessageAnswer::ok);
    form->NouveauTerrain();
    EXPECT_EQ(form->terrain().width, 8);
    EXPECT_EQ(platform.messages().back(), "« 0 » n'est pas un nombre entier de 1 à 1001 : le terrain n'a pas changé.");
}

// The sheet has 16 by 11 tiles, but only the first 6 rows, 96 tiles, may become textures.
TEST_F(Lite, ImportsSixRowsWithoutFilters)
{
    core::Picture sheet = core::makePicture(512, 352);
    // Tile k, counted row by row, gets the colour of texture 100 + k, so an imported picture
    // differs from the one it replaces and tells which tile it came from.
    for (int y = 0; y < 352; ++y)
        for (int x = 0; x < 512; ++x)
            sheet.setPixel(x, y, textureColour(100 + x / 32 + 16 * (y / 32)));
    writeBytes(programFile("set.bmp"), core::encodeBmp(sheet));
    // The first texture past the import gets a colour of its own, which must survive.
    writeFlatPicture(settings.texturePicture(folder.path(), 96), 0xFF0000FFu);
    platform.answerFile(QString::fromStdString(programFile("set.bmp")));
    platform.answerMessage(MessageAnswer::ok);
    form->ChargerImage();
    EXPECT_EQ(platform.callsOf(ScriptedPlatform::Kind::showOpen).back().filter, "");
    // Texture 95 is the last tile taken: 100 + 95 = 195.
    EXPECT_EQ(centreColour(platform::loadPicture(settings.texturePicture(folder.path(), 95))), textureColour(195));
    EXPECT_EQ(centreColour(platform::loadPicture(settings.texturePicture(folder.path(), 96))), 0xFF0000FFu);
    EXPECT_EQ(paletteColour(79), textureColour(179));
    // As many calls as there are imported tiles, 6 * 16.
    EXPECT_EQ(platform.callsOf(ScriptedPlatform::Kind::processEvents).size(), 96u);
}

TEST_F(Lite, OpensWithoutAFilter)
{
    // The dialog is cancelled; it is opened only to record the filter it was given.
    platform.answerFile(std::nullopt);
    form->ouvrir();
    EXPECT_EQ(platform.callsOf(ScriptedPlatform::Kind::showOpen).back().filter, "");
}

} // namespace
