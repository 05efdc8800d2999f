/*
 * Checks the main window from the outside: its start, layout, menus, drawing, scrolling and end.
 * Most tests start the window, change the document's model directly, call aff() to redraw, and
 * compare the colour in the middle of view cells with the flat colour of the expected texture. The
 * view is a grid of 18 columns and 13 rows numbered along the rows, so cell i is column i % 18,
 * row i / 18. A change made straight in the model shows only after aff() or a scroll.
 */
#include "editorfixture.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

#include <filesystem>

namespace {

using Form1Test = EditorTest;

TEST_F(Form1Test, StartsWithAThreeByThreeTerrainAndThePalette)
{
    start();
    EXPECT_EQ(form->terrain().width, 3);
    EXPECT_EQ(form->terrain().height, 3);
    EXPECT_TRUE(form->palette()->isVisible());
    // All 234 view cells are checked. The 3 × 3 terrain covers cells 0 to 2, 18 to 20 and 36 to
    // 38, and the rest must be black.
    for (int i = 0; i < 234; ++i) {
        const bool inside = i % 18 < 3 && i / 18 < 3;
        EXPECT_EQ(viewColour(i), inside ? textureColour(0) : black) << "view cell " << i;
    }
    EXPECT_EQ(form->windowTitle(), "Vardune");
}

TEST_F(Form1Test, LaysOutTheWindowFromItsTwips)
{
    start();
    const CellGrid* view = form->tileView();
    const QPoint origin = view->mapTo(form->centralWidget(), QPoint(0, 0));
    // Cell rectangles are relative to the view, so they are moved by the view's origin before
    // being compared with positions in the window.
    const auto placed = [&](int i) { return view->cell(i).rect.translated(origin); };
    // Cells at (120 + 480c, 240 + 480r) twips in the frame, which sits at (0, 480).
    EXPECT_EQ(placed(0), QRect(8, 48, 33, 32));
    // At 15 twips to the pixel, column 17 starts at (120 + 480 × 17) / 15 = 552, and row 0 at (480
    // + 240) / 15 = 48. Cells are 33 pixels wide but 32 apart, so neighbours share one column of
    // pixels.
    EXPECT_EQ(placed(17), QRect(552, 48, 33, 32));
    EXPECT_EQ(placed(233), QRect(552, 432, 33, 32));
    EXPECT_EQ(form->centralWidget()->size(), QSize(624, 504));
    EXPECT_EQ(form->findChild<QGroupBox*>("Frame1")->geometry(), QRect(0, 32, 625, 473));
    EXPECT_EQ(form->HScroll1()->geometry(), QRect(8, 448, 593, 17));
    EXPECT_EQ(form->VScroll1()->geometry(), QRect(600, 16, 17, 433));
}

TEST_F(Form1Test, CarriesTheMenusAsDeclared)
{
    start();
    // The name is the action's object name. A separator has the caption "-" and no shortcut.
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    const std::vector<std::pair<QString, std::vector<Item>>> menus = {
        {"Fichier", {{"Nouveau", "Nouveau Projet", {}}, {"OuvrirSimple", "Ouvrir Projet", {}}, {"SauverProjet", "Sauver Projet", {}},
                        {"aze2", "-", {}}, {"ouvrir", "Ouvrir Terrain", {}}, {"EnregisterSous", "Enregister Terrain", {}},
                        {"aze", "-", {}}, {"Quitter", "Quitter", {}}}},
        {"Terrain", {{"Copier", "Copier", {}}, {"Coller", "Coller", {}}, {"azer", "-", {}},
                        {"RemplirSelection", "Remplir Selection", QKeySequence(Qt::Key_F2)},
                        {"RemplirSelectionExtra", "Remplir Selection Extra", QKeySequence(Qt::Key_F3)},
                        {"AgrandirTerrain", "Agrandir Terrain", {}}, {"AfficherlesTextures", "Afficher les Textures", {}},
                        {"ChargerImage", "Charger Image", {}}, {"CrééFichierDeColltion", "Créé Fichier De Collision", {}},
                        // The undo items and the overview come after the declared ones.
                        {"annulerSeparateur", "-", {}}, {"Annuler", "Annuler", QKeySequence("Ctrl+Z")},
                        {"Retablir", "Rétablir", QKeySequence("Ctrl+Y")}, {"apercuSeparateur", "-", {}},
                        {"Apercu", "Aperçu", QKeySequence(Qt::Key_F4)}}},
    };
    const QList<QAction*> bar = form->menuBar()->actions();
    // An ASSERT, because the entries are reached by index below. The table covers the first two
    // menus; the other two entries are checked by themselves at the end.
    ASSERT_EQ(bar.size(), 4);
    for (std::size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(bar[qsizetype(m)]->text(), menus[m].first);
        const QList<QAction*> items = bar[qsizetype(m)]->menu()->actions();
        ASSERT_EQ(std::size_t(items.size()), menus[m].second.size()) << menus[m].first.toStdString();
        for (std::size_t i = 0; i < std::size_t(items.size()); ++i) {
            const Item& expected = menus[m].second[i];
            EXPECT_EQ(items[qsizetype(i)]->objectName(), expected.name);
            // A separator is compared as "-", whatever text its action carries.
            EXPECT_EQ(items[qsizetype(i)]->isSeparator() ? QString("-") : items[qsizetype(i)]->text(), expected.caption);
            EXPECT_EQ(items[qsizetype(i)]->shortcut(), expected.shortcut) << expected.name;
        }
    }
    EXPECT_EQ(bar[2]->text(), "A Propos");
    EXPECT_EQ(bar[2]->menu(), nullptr);
    EXPECT_EQ(bar[3]->text(), "Outils") << "the tools come after the declared menus";
}

TEST_F(Form1Test, DrawsTexturesInsideTheTerrainAndBlackOutside)
{
    // The last two numbers count view cells, not terrain cells: from that column or row on,
    // everything is black.
    struct Case {
        const char* name;
        int width, height, leftColumn, topRow;
        int firstBlackColumn, firstBlackRow; // 18 or 13: none
    };
    // With width 20 and the view starting at column 15, only 20 - 15 = 5 columns are left to draw,
    // so black starts at column 5. A width of 0 makes the whole view black, and a negative height
    // counts as no rows at all.
    const Case cases[] = {
        {"width 0", 0, 5, 0, 0, 0, 13},
        {"height 0", 5, 0, 0, 0, 18, 0},
        {"negative height", 5, -3, 0, 0, 18, 0},
        {"width 20 from column 15", 20, 30, 15, 0, 5, 13},
        {"height 20 from row 10", 30, 20, 0, 10, 18, 10},
    };
    start();
    for (const Case& c : cases) {
        form->document().model().width = c.width;
        form->document().model().height = c.height;
        form->HScroll1()->setValue(c.leftColumn);
        form->VScroll1()->setValue(c.topRow);
        form->aff();
        for (int i = 0; i < 234; ++i) {
            const bool isBlack = i % 18 >= c.firstBlackColumn || i / 18 >= c.firstBlackRow;
            // Stops at the first wrong cell, so one fault does not produce hundreds of messages.
            ASSERT_EQ(viewColour(i), isBlack ? black : textureColour(0)) << c.name << ", view cell " << i;
        }
    }
}

TEST_F(Form1Test, ShowsTheNumberStoredInEachCell)
{
    start();
    form->document().model().cells(1, 0) = 7;
    // With the origin at (10, 4), cell (12, 5) appears in view column 2, row 1, which is index 18
    // × 1 + 2 = 20. The terrain is enlarged to 30 × 30 first, otherwise the cell would be outside
    // and black.
    form->document().model().cells(12, 5) = 175;
    form->document().model().width = 30;
    form->document().model().height = 30;
    form->HScroll1()->setValue(10);
        form->VScroll1()->setValue(4);
    form->aff();
    EXPECT_EQ(viewColour(18 * 1 + 2), textureColour(175));
    EXPECT_EQ(viewColour(0), textureColour(0));
    form->HScroll1()->setValue(0);
        form->VScroll1()->setValue(0);
    form->aff();
    EXPECT_EQ(viewColour(1), textureColour(7));
}

TEST_F(Form1Test, LoadsEachPictureOnceAndGoesOnPastAMissingOne)
{
    start();
    // Texture 0 is already on the screen, so a second read of its file would show this other
    // colour.
    writeFlatPicture(settings.texturePicture(folder.path(), 0), 0xFF123456u);
    form->aff();
    EXPECT_EQ(viewColour(0), textureColour(0)) << "a picture shown once is not read again";

    // Removed before any terrain cell uses texture 5, so the picture is first wanted when its file
    // is gone. Cell (2, 2) is view index 38, and its neighbour (1, 2) at 37 has a picture that
    // exists.
    std::filesystem::remove(settings.texturePicture(folder.path(), 5));
    form->document().model().cells(2, 2) = 5;
    form->document().model().cells(1, 2) = 6;
    form->aff();
    EXPECT_TRUE(form->tileView()->cell(18 * 2 + 2).picture.isNull()) << "a missing picture leaves its cell empty";
    EXPECT_EQ(viewColour(18 * 2 + 1), textureColour(6)) << "and the redraw goes on";
}

TEST_F(Form1Test, ScrollsOneCellAStep)
{
    start();
    form->document().model().width = 50;
    form->document().model().height = 50;
    form->document().model().cells(1, 0) = 9;
    // No aff() follows: scrolling redraws the view by itself, and the 9 in terrain cell (1, 0)
    // moves to view cell 0.
    form->HScroll1()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(form->view().leftColumn, 1);
    EXPECT_EQ(viewColour(0), textureColour(9));
    form->VScroll1()->setValue(2);
    EXPECT_EQ(form->view().topRow, 2);
}

TEST_F(Form1Test, KeepsTheViewInsideTheGrid)
{
    start();
    // The form keeps the maximum it was given apart from the one the scroll bar uses. The bar is
    // held to what the grid allows, 1001 - 18 = 983 columns and 1001 - 13 = 988 rows, so the view
    // never reaches past the last cell.
    EXPECT_EQ(form->horizontalMaximum(), 32767);
    EXPECT_EQ(form->HScroll1()->maximum(), 1001 - 18);
    EXPECT_EQ(form->VScroll1()->maximum(), 1001 - 13);
    form->HScroll1()->setValue(2000);
    form->VScroll1()->setValue(2000);
    EXPECT_EQ(form->view().leftColumn, 983);
    EXPECT_EQ(form->view().topRow, 988);

    // The form remembers -1 as given, but the bar stops at 0. Lowering the maxima also pulls the
    // position back, from (983, 988) to (1, 0).
    form->setScrollMaxima(1, -1);
    EXPECT_EQ(form->verticalMaximum(), -1);
    EXPECT_EQ(form->HScroll1()->maximum(), 1);
    EXPECT_EQ(form->VScroll1()->maximum(), 0);
    EXPECT_EQ(form->view().leftColumn, 1);
    EXPECT_EQ(form->view().topRow, 0);

    // Each direction is judged separately: 40000 exceeds 32767 and is ignored, while the 5 given
    // in the same call is taken.
    form->setScrollMaxima(40000, 5);
    EXPECT_EQ(form->horizontalMaximum(), 1) << "beyond 16 bits leaves the maximum";
    EXPECT_EQ(form->verticalMaximum(), 5);
}

TEST_F(Form1Test, QuitterAndClosingEndTheProgram)
{
    start();
    form->Quitter();
    EXPECT_TRUE(platform.ended());

    // The first platform has already ended, so closing is tried on a second one with a window of
    // its own.
    ScriptedPlatform other(settings.applicationTitle, folder.path());
    Form1 second(other, settings);
    second.load();
    second.close();
    EXPECT_TRUE(other.ended());
}

} // namespace
