/*
 * Exercises the terrain commands that act on a selected rectangle, and the one that changes the
 * terrain's size. Tests prepare cells directly in the document's model, select by right clicks on
 * view cells, pick a texture in the palette and then call the form's command. Results are read
 * back from the terrain and, where redrawing matters, from the view's colours. Selections are in
 * view coordinates and shift with the scroll bars, while cells are read in terrain coordinates.
 * Answers to questions must be queued before the command that asks them.
 */
#include "editorfixture.h"

#include <QScrollBar>

namespace {

using platform::MessageAnswer;

// The form is started here, so each test begins on a new 3 by 3 terrain with nothing selected.
class Commands : public EditorTest {
protected:
    Commands() { start(); }

    // The first click sets one corner and the second the other, as indices in a view 18 cells
    // wide: select(1, 1, 3, 2) clicks 19 and 39. Call it with the top left corner first, since a
    // reversed rectangle is empty.
    void select(int column1, int row1, int column2, int row2)
    {
        form->Image1_MouseUp(18 * row1 + column1, Qt::RightButton);
        form->Image1_MouseUp(18 * row2 + column2, Qt::RightButton);
    }

    // Both corners are included and the cells come row by row, so (1, 1) to (3, 2) gives six
    // numbers.
    std::vector<std::int16_t> cells(int x1, int y1, int x2, int y2) const
    {
        std::vector<std::int16_t> found;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                found.push_back(form->terrain().cells(x, y));
        return found;
    }

    // Cell (3, 2) gets 123, which shows where a block came from. Beyond ten columns numbers
    // repeat: (11, 1) and (1, 2) both hold 121.
    void numberCells(int width, int height)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                form->document().model().cells(x, y) = std::int16_t(100 + 10 * y + x);
    }
};

TEST_F(Commands, CopyAndPasteMoveBlocksAtTheScrollOrigin)
{
    form->document().model().width = 40;
    form->document().model().height = 40;
    numberCells(20, 20);

    select(1, 1, 3, 2);
    form->Copier();
    // The spans are last minus first: three columns give 2 and two rows give 1.
    EXPECT_EQ(form->clipboard().spanX, 2);
    EXPECT_EQ(form->clipboard().spanY, 1);
    form->Coller();
    EXPECT_EQ(cells(1, 1, 3, 2), (std::vector<std::int16_t>{111, 112, 113, 121, 122, 123})) << "same place: unchanged";

    select(10, 5, 12, 6);
    form->Coller();
    EXPECT_EQ(cells(10, 5, 12, 6), (std::vector<std::int16_t>{111, 112, 113, 121, 122, 123})) << "elsewhere";

    // The same view cells as were copied, but scrolling by 10 moves their target to columns 11 to
    // 13. Cell (11, 1) held 121 before, so finding 111 there proves the paste.
    select(1, 1, 3, 2);
    form->HScroll1()->setValue(10);
    form->Coller();
    EXPECT_EQ(cells(11, 1, 13, 2), (std::vector<std::int16_t>{111, 112, 113, 121, 122, 123})) << "after scrolling";
    EXPECT_EQ(viewColour(18 * 1 + 1), textureColour(111)) << "pasting redraws";
}

TEST_F(Commands, APasteLargerThanTheCopyTakesTheRestOfTheBuffer)
{
    form->document().model().width = 10;
    form->document().model().height = 10;
    numberCells(10, 10);
    select(0, 0, 1, 1);
    form->Copier();
    select(4, 4, 8, 8);
    form->Coller();
    // The pasted block is 5 wide, so its second row starts at index 5. Cells beyond the 2 by 2
    // copy become 0 and do not keep their old numbers, such as 122 + 44 = 166 at (6, 6).
    std::vector<std::int16_t> expected(25, 0);
    expected[0] = 100;
    expected[1] = 101;
    expected[5] = 110;
    expected[6] = 111;
    EXPECT_EQ(cells(4, 4, 8, 8), expected);
}

TEST_F(Commands, FillsWriteTheSelectionWithTheSelectedTexture)
{
    struct Case {
        const char* name;
        int texture;
        bool extra;
        std::vector<std::int16_t> firstRows; // the 3 x 2 block at (2, 1)
    };
    const Case cases[] = {
        {"Remplir Selection", 9, false, {9, 9, 9, 9, 9, 9}},
        {"Remplir Selection Extra", 34, true, {34, 35, 36, 50, 51, 52}},
    };
    for (const Case& c : cases) {
        // A mark just left of the block; with the 0 checked just right of it, it shows that the
        // fill stays inside. The terrain is 3 wide, yet columns 3 and 4 are written too.
        form->document().model().cells(1, 1) = 1;
        select(2, 1, 4, 2);
        form->palette()->selectCell(c.texture);
        c.extra ? form->RemplirSelectionExtra() : form->RemplirSelection();
        EXPECT_EQ(cells(2, 1, 4, 2), c.firstRows) << c.name;
        EXPECT_EQ(form->terrain().cells(1, 1), 1) << c.name;
        EXPECT_EQ(form->terrain().cells(5, 1), 0) << c.name;
    }

    select(0, 3, 15, 4);
    form->palette()->selectCell(0);
    form->RemplirSelectionExtra();
    std::vector<std::int16_t> sheet(32);
    for (int n = 0; n < 32; ++n)
        sheet[std::size_t(n)] = std::int16_t(n);
    EXPECT_EQ(cells(0, 3, 15, 4), sheet) << "the first two rows of the texture sheet";
}

TEST_F(Commands, BeforeAnySelectionAFillChangesTheCellAtTheScrollOrigin)
{
    form->document().model().width = 30;
    form->document().model().height = 30;
    // With no click made, both corners stand at view cell 0, which scrolling by 3 turns into
    // terrain cell (3, 0).
    form->HScroll1()->setValue(3);
    form->palette()->selectCell(8);
    form->RemplirSelection();
    EXPECT_EQ(form->terrain().cells(3, 0), 8);
    EXPECT_EQ(cells(0, 0, 2, 0), (std::vector<std::int16_t>{0, 0, 0}));
    EXPECT_EQ(form->terrain().cells(4, 0), 0);
}

TEST_F(Commands, AMixedRectangleFillsNothing)
{
    select(2, 2, 2, 2);
    // This lone click moves only the first corner, to (5, 2), while the second stays at (2, 2). No
    // column lies between 5 and 2, so neither command has a cell to work on.
    form->Image1_MouseUp(18 * 2 + 5, Qt::RightButton); // a new first corner right of the old second
    form->palette()->selectCell(6);
    form->RemplirSelection();
    form->Copier();
    EXPECT_EQ(cells(0, 0, 17, 12), std::vector<std::int16_t>(18 * 13, 0));
}

TEST_F(Commands, AgrandirTerrainShrinksAndGrowsBackOverTheOldCells)
{
    form->document().model().width = 5;
    form->document().model().height = 5;
    form->document().model().cells(4, 4) = 12;
    // Width then height, for two calls: down to 2 by 2 and back to 5 by 5. Shrinking leaves cell
    // (4, 4) in the model, merely drawn black, so its 12 shows again.
    for (const char* size : {"2", "2", "5", "5"})
        platform.answerInput(QString(size));
    form->AgrandirTerrain();
    EXPECT_EQ(form->terrain().width, 2);
    EXPECT_EQ(viewColour(18 * 4 + 4), black);
    form->AgrandirTerrain();
    EXPECT_EQ(form->terrain().height, 5);
    EXPECT_EQ(viewColour(18 * 4 + 4), textureColour(12));
    const auto prompts = platform.callsOf(ScriptedPlatform::Kind::inputBox);
    EXPECT_EQ(prompts[0].prompt, "Largeur du terrain.");
    EXPECT_EQ(prompts[1].prompt, "Hauteur du terrain.");
    EXPECT_EQ(prompts[1].title, "Tolvek Editor");
    EXPECT_EQ(form->HScroll1()->maximum(), 4) << "the scroll bars reach the new size";
}

TEST_F(Commands, AgrandirTerrainChangesNothingOnCancelOrAWrongAnswer)
{
    struct Case {
        // No value stands for a cancelled box, which ends the command silently; an empty text is
        // an answer and is refused with a warning.
        std::vector<std::optional<QString>> answers;
        std::optional<QString> warning;
    };
    const auto notASize = [](const char* answer) {
        return QString("« %1 » n'est pas un nombre entier d'au plus 1001 : le terrain n'a pas changé.").arg(answer);
    };
    const Case cases[] = {
        {{std::nullopt}, {}},
        {{QString("8"), std::nullopt}, {}},
        {{QString("8"), QString("abc")}, notASize("abc")},
        {{QString("2.5")}, notASize("2.5")},
        {{QString("")}, notASize("")},
        {{QString("99999999999")}, notASize("99999999999")},
        // Beyond the grid, refused at once, before the height is asked.
        {{QString("2000")}, notASize("2000")},
        {{QString("8"), QString("1002")}, notASize("1002")},
    };
    for (const Case& c : cases) {
        // Only the answers that should be asked for are queued, so the check that all were used
        // also proves how far the command went. An accepted width of 8 must not be applied when
        // the height is cancelled or refused.
        for (const auto& answer : c.answers)
            platform.answerInput(answer);
        if (c.warning)
            platform.answerMessage(MessageAnswer::ok);
        const std::size_t messagesBefore = platform.messages().size();
        form->AgrandirTerrain();
        EXPECT_TRUE(platform.allAnswersUsed());
        EXPECT_EQ(form->terrain().width, 3);
        EXPECT_EQ(form->terrain().height, 3);
        if (c.warning) {
            ASSERT_EQ(platform.messages().size(), messagesBefore + 1);
            EXPECT_EQ(platform.messages().back(), *c.warning);
        } else {
            EXPECT_EQ(platform.messages().size(), messagesBefore);
        }
    }
    EXPECT_FALSE(form->document().isModified());
}

TEST_F(Commands, AgrandirTerrainTakesTheWholeGridAndSizesBelowOne)
{
    // 1001 is the largest size taken, while 0 and negative sizes pass without a warning.
    for (const auto& [width, height] : {std::pair{1001, 1001}, std::pair{0, -4}}) {
        platform.answerInput(QString::number(width));
        platform.answerInput(QString::number(height));
        form->AgrandirTerrain();
        EXPECT_EQ(form->terrain().width, width);
        EXPECT_EQ(form->terrain().height, height);
    }
    EXPECT_TRUE(platform.messages().empty());
}

} // namespace
