// Undo and redo of the terrain edits through the real commands and mouse of the main
// window, in both builds.
#include "editorfixture.h"

#include "bmp.h"
#include "form6.h"
#include "terrainfile.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <random>

namespace {

using platform::MessageAnswer;

// What an undo must give back: the size, the cells the edits can reach, the bytes a
// save writes, and how far the scroll bars reach.
struct TerrainState {
    // Both builds' tests compare whole states, so a failed comparison covers the size, the cells,
    // the saved bytes and the scroll ranges together.
    std::int32_t width;
    std::int32_t height;
    // Read over the whole view row by row, whatever the terrain's size, so positions outside a
    // small terrain are compared too.
    std::vector<std::int16_t> cells;
    std::string bytes;
    // The maxima of the two scroll bars, the last column and row that can be scrolled to: 199 and
    // 299 for a terrain of 200 by 300.
    int lastLeft;
    int lastTop;
    // Compares the members in their order and also gives the != that ASSERT_NE needs.
    bool operator==(const TerrainState&) const = default;
};

class Undo : public EditorTest, public ::testing::WithParamInterface<const EditorSettings*> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already
    // choose the build here.
    Undo()
        : EditorTest(*GetParam())
    {
    }

    TerrainState state() const
    {
        // The braces follow the member order of TerrainState; the cells start empty and are filled
        // by the loops below.
        TerrainState s{form->terrain().width, form->terrain().height, {}, core::formatTerrain(form->terrain()),
            form->HScroll1()->maximum(), form->VScroll1()->maximum()};
        for (int y = 0; y < settings.viewRows; ++y)
            for (int x = 0; x < settings.viewColumns; ++x)
                s.cells.push_back(form->terrain().cells(x, y));
        return s;
    }

    void mouse(QEvent::Type type, int index, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The centre of the cell's rectangle, in the tile view's own coordinates, so rounding at
        // an edge cannot hit a neighbour.
        const QPointF at = QRectF(form->tileView()->cell(index).rect).center();
        QMouseEvent event(type, at, form->tileView()->mapToGlobal(at), button, held, Qt::NoModifier);
        // sendEvent delivers at once, so the edit has been made when this returns and no event
        // loop has to run.
        QCoreApplication::sendEvent(form->tileView(), &event);
    }
    // A press on the first cell, moves over the others with the button held, and the
    // release over the last.
    void drag(const std::vector<int>& cells, Qt::MouseButton button = Qt::LeftButton)
    {
        // Follows Qt's convention: the pressed button counts as held during the press, moves name
        // no button of their own, and after the release nothing is held. The list must not be
        // empty; with one cell, press and release fall on the same place.
        mouse(QEvent::MouseButtonPress, cells.front(), button, button);
        for (std::size_t i = 1; i < cells.size(); ++i)
            mouse(QEvent::MouseMove, cells[i], Qt::NoButton, button);
        mouse(QEvent::MouseButtonRelease, cells.back(), button, Qt::NoButton);
    }
    // Two separate right clicks, each giving one corner. A single right drag would give only one
    // press and so not replace them.
    void select(int first, int second)
    {
        drag({first}, Qt::RightButton);
        drag({second}, Qt::RightButton);
    }
    void trigger(const char* item) { form->menuItem(item)->trigger(); }
    void saveAs(const std::string& name)
    {
        // The answer is queued first, because the file dialog is answered while the command runs.
        platform.answerFile(QString::fromStdString(programFile(name)));
        form->EnregisterSous();
    }
    void open(const std::string& name)
    {
        answerQuestionNo();
        platform.answerFile(QString::fromStdString(programFile(name)));
        trigger("ouvrir");
    }
    // The answers are queued in the order the command asks: the question about unsaved changes,
    // the project name where the build has projects, then width and height.
    void newTerrain(int width, int height)
    {
        answerQuestionNo();
        if (settings.hasProjects)
            platform.answerInput("essai");
        platform.answerInput(QString::number(width));
        platform.answerInput(QString::number(height));
        trigger("Nouveau");
    }
    void answerQuestionNo()
    {
        // Queued only when the question will come. A surplus answer would stay in the queue and be
        // there for a later question.
        if (form->hasUnsavedChanges())
            platform.answerMessage(MessageAnswer::no);
    }
    // Counts row by row: viewCell(3, 2) is two full rows plus 3. While the view stands at the top
    // left, it is also terrain cell (3, 2).
    int viewCell(int column, int row) const { return settings.viewColumns * row + column; }

    using Edit = std::function<void(Undo&, std::mt19937&)>;
    // Every undoable edit of the build, at random places of a small corner of the view.
    static std::vector<Edit> editsOf(const EditorSettings& settings);
};

TEST_P(Undo, RandomEditsUndoToTheStartAndRedoToTheEnd)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        start();
        // The standard fixes what mt19937 returns for a seed, so the seed in a failure message
        // repeats the same run with the same build.
        std::mt19937 random(seed);
        const auto edits = editsOf(settings);
        saveAs("start.map");
        // From a terrain read, whose scroll bars reach its size, as after every size.
        open("start.map");
        // states[k] is the terrain after k steps, and states[0] is the one just opened. The undo
        // and redo loops below rely on this numbering.
        std::vector<TerrainState> states = {state()};
        for (int n = 0; n < 40; ++n) {
            const auto& edit = edits[random() % edits.size()];
            // An edit may run several commands, such as Copier and then Coller, or change nothing,
            // such as painting a texture already there. The count tells whether a step was made.
            const int before = form->document().history().count();
            edit(*this, random);
            const int steps = form->document().history().count() - before;
            ASSERT_LE(steps, 1) << "seed " << seed << ", edit " << n << ": one step per command";
            if (steps == 1)
                states.push_back(state());
            else
                ASSERT_EQ(state(), states.back()) << "seed " << seed << ", edit " << n << ": no step, no change";
        }
        // Guards the test itself: at least 21 states mean that 20 or more of the 40 edits really
        // changed something.
        ASSERT_GT(states.size(), 20u);
        EXPECT_TRUE(form->hasUnsavedChanges());
        EXPECT_TRUE(form->menuItem("Annuler")->isEnabled());
        EXPECT_FALSE(form->menuItem("Retablir")->isEnabled());

        // The condition lowers i before the body runs. With 4 states the body sees 2, 1 and 0,
        // which is one undo for each of the 3 steps.
        for (std::size_t i = states.size() - 1; i-- > 0;) {
            trigger("Annuler");
            ASSERT_EQ(state(), states[i]) << "seed " << seed << ", undo to step " << i;
        }
        EXPECT_FALSE(form->menuItem("Annuler")->isEnabled());
        EXPECT_FALSE(form->hasUnsavedChanges()) << "back where the terrain was saved";
        saveAs("undone.map");
        EXPECT_EQ(readBytes(programFile("undone.map")), readBytes(programFile("start.map")));

        for (std::size_t i = 1; i < states.size(); ++i) {
            trigger("Retablir");
            ASSERT_EQ(state(), states[i]) << "seed " << seed << ", redo to step " << i;
        }
        EXPECT_TRUE(form->hasUnsavedChanges());
        // Moves the saved point from the start to the last step, so the undo that follows leaves
        // the saved state and the redo returns to it.
        saveAs("end.map");
        EXPECT_EQ(readBytes(programFile("end.map")), states.back().bytes);
        trigger("Annuler");
        EXPECT_TRUE(form->hasUnsavedChanges());
        trigger("Retablir");
        EXPECT_FALSE(form->hasUnsavedChanges());

        // A new edit after undos drops what could be redone.
        for (int i = 0; i < 3; ++i)
            trigger("Annuler");
        const TerrainState undone = state();
        // One more than the texture in the first cell, with 11 wrapping to 0, so the stroke surely
        // changes that cell and makes a step.
        form->palette()->selectCell((form->terrain().cells(0, 0) + 1) % 12);
        drag({viewCell(0, 0), viewCell(1, 0)});
        ASSERT_NE(state(), undone);
        EXPECT_FALSE(form->menuItem("Retablir")->isEnabled());
        // With 30 states there were 29 steps; three undone leave 26, and the new stroke makes 27,
        // which is 30 - 3.
        EXPECT_EQ(form->document().history().count(), int(states.size()) - 3);
        trigger("Annuler");
        EXPECT_EQ(state(), undone);
        // Ends this seed's window before start() makes the next one, so no history carries over.
        form.reset();
    }
}

std::vector<Undo::Edit> Undo::editsOf(const EditorSettings& settings)
{
    // Holds a reference to settings and is copied into the returned edits, so the settings must
    // outlive them. The places lie in the first 8 rows and 10 columns, where edits often overlap,
    // and may fall outside a terrain that is only 1 to 12 cells wide or high.
    const auto cell = [&settings](std::mt19937& random) {
        return settings.viewColumns * int(random() % 8) + int(random() % 10);
    };
    const auto texture = [](Undo& test, std::mt19937& random) { test.form->palette()->selectCell(int(random() % 12)); };
    const auto size = [](std::mt19937& random) { return QString::number(1 + random() % 12); };
    std::vector<Edit> edits = {
        [=](Undo& test, std::mt19937& random) {
            texture(test, random);
            test.drag({cell(random)});
        },
        [=](Undo& test, std::mt19937& random) {
            texture(test, random);
            // Far jumps between moves, so the stroke also has to undo the cells it fills in
            // between.
            test.drag({cell(random), cell(random), cell(random), cell(random)});
        },
    };
    if (settings.hasProjects) {
        edits.push_back([=](Undo& test, std::mt19937& random) {
            texture(test, random);
            test.select(cell(random), cell(random));
            test.trigger("RemplirSelection");
        });
        edits.push_back([=](Undo& test, std::mt19937& random) {
            texture(test, random);
            test.select(cell(random), cell(random));
            test.trigger("RemplirSelectionExtra");
        });
        edits.push_back([=](Undo& test, std::mt19937& random) {
            // The first selection is what Copier takes; the second says where Coller puts it.
            test.select(cell(random), cell(random));
            test.trigger("Copier");
            test.select(cell(random), cell(random));
            test.trigger("Coller");
        });
        edits.push_back([=](Undo& test, std::mt19937& random) {
            test.platform.answerInput(size(random));
            test.platform.answerInput(size(random));
            test.trigger("AgrandirTerrain");
        });
        edits.push_back([=](Undo& test, std::mt19937& random) { test.newTerrain(1 + random() % 12, 1 + random() % 12); });
    } else {
        // The reduced build fills at the second corner, and its Nouveau asks for a size.
        edits.push_back([=](Undo& test, std::mt19937& random) {
            // The texture has to be chosen first, since the second right click already fills.
            texture(test, random);
            test.select(cell(random), cell(random));
        });
        edits.push_back([=](Undo& test, std::mt19937& random) { test.newTerrain(1 + random() % 12, 1 + random() % 12); });
    }
    return edits;
}

TEST_P(Undo, AStrokePaintsEveryCellPassedAndUndoesAtOnce)
{
    start();
    // Sets the size on the model directly, not by a command, so the stroke is the only step that
    // the count below finds.
    form->document().model().width = 10;
    form->document().model().height = 5;
    form->palette()->selectCell(6);
    const std::vector<int> row = {viewCell(1, 2), viewCell(2, 2), viewCell(3, 2), viewCell(4, 2), viewCell(5, 2)};
    // The only move goes straight from column 1 to column 5. No event touches columns 2 to 4, so
    // the stroke itself must fill them.
    drag({row.front(), row.back()});
    for (const int index : row) {
        EXPECT_EQ(viewColour(index), textureColour(6)) << index;
        // The remainder gives the column back: index 2 * viewColumns + 3 gives 3.
        EXPECT_EQ(form->terrain().cells(index % settings.viewColumns, 2), 6);
    }
    EXPECT_EQ(form->document().history().count(), 1);
    trigger("Annuler");
    for (const int index : row)
        EXPECT_EQ(viewColour(index), textureColour(0)) << "the view shows the undone state at once";

    drag({viewCell(7, 4), viewCell(8, 4), viewCell(9, 4)}, Qt::RightButton);
    EXPECT_EQ(form->terrain().cells(8, 4), 0) << "only the left button paints";
}

TEST_P(Undo, TheScrollBarsReachTheSizeThatAnUndoOrARedoGivesBack)
{
    start();
    core::TerrainMap large;
    large.width = 200;
    large.height = 300;
    writeBytes(programFile("large.map"), core::formatTerrain(large));
    open("large.map");
    // The file was just opened and has no changes, so no question comes before the new terrain,
    // and the undo below has the large one to return to.
    newTerrain(10, 8);
    EXPECT_EQ(form->HScroll1()->maximum(), 9);
    EXPECT_EQ(form->VScroll1()->maximum(), 7);

    trigger("Annuler");
    EXPECT_EQ(form->terrain().width, 200);
    EXPECT_EQ(form->HScroll1()->maximum(), 199) << "the whole terrain can be reached again";
    EXPECT_EQ(form->VScroll1()->maximum(), 299);
    form->HScroll1()->setValue(150);
    EXPECT_EQ(form->view().leftColumn, 150);

    // The range shrinks to 0..9 while the bar stands at 150, so its value is pulled to 9 and the
    // view must follow.
    trigger("Retablir");
    EXPECT_EQ(form->HScroll1()->maximum(), 9);
    EXPECT_EQ(form->view().leftColumn, 9) << "the view moves back inside the smaller range";
    if (settings.hasProjects) {
        platform.answerInput("50");
        platform.answerInput("60");
        trigger("AgrandirTerrain");
        EXPECT_EQ(form->HScroll1()->maximum(), 49) << "Agrandir Terrain is a new size too";
        EXPECT_EQ(form->VScroll1()->maximum(), 59);
        trigger("Annuler");
        EXPECT_EQ(form->HScroll1()->maximum(), 9);
    }
    // A leftover answer would mean that a command asked less than expected.
    EXPECT_TRUE(platform.allAnswersUsed());
}

TEST_P(Undo, SavingAndOpeningLeaveNoStepToUndo)
{
    start();
    form->palette()->selectCell(3);
    drag({viewCell(0, 0)});
    const std::string path = programFile("t.map");
    saveAs("t.map");
    EXPECT_TRUE(form->menuItem("Annuler")->isEnabled()) << "a save is no step and keeps the history";
    EXPECT_FALSE(form->hasUnsavedChanges());

    // Made after the save, so the command asks, and the file read back must lack this cell.
    drag({viewCell(1, 0)});
    platform.answerMessage(MessageAnswer::no);
    platform.answerFile(QString::fromStdString(path));
    trigger("ouvrir");
    EXPECT_EQ(form->terrain().cells(1, 0), 0);
    EXPECT_FALSE(form->menuItem("Annuler")->isEnabled()) << "an opened file starts a fresh history";
    EXPECT_FALSE(form->menuItem("Retablir")->isEnabled());
    EXPECT_FALSE(form->hasUnsavedChanges());
}

TEST_P(Undo, TheOldestStepsGoWhenTheHistoryIsFull)
{
    start();
    saveAs("start.map");
    UndoHistory& history = form->document().history();
    // Room for five steps of this cost, too little for the ten strokes below. How many are really
    // kept is read from the history, not assumed.
    history.setBudget(5 * (UndoHistory::bytesPerStep + 12));
    form->palette()->selectCell(4);
    for (int column = 0; column < 10; ++column)
        drag({viewCell(column, 0)});
    const int kept = history.count();
    EXPECT_LT(kept, 10);
    EXPECT_LE(history.keptBytes(), history.budget());
    while (history.canUndo())
        trigger("Annuler");
    // With 5 kept, the strokes in columns 0 to 4 can no longer be undone and stay 4, while columns
    // 5 to 9 return to 0.
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(form->terrain().cells(column, 0), column < 10 - kept ? 4 : 0) << "column " << column;
    EXPECT_TRUE(form->hasUnsavedChanges()) << "the saved state went with the dropped steps";
    while (history.canRedo())
        trigger("Retablir");
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(form->terrain().cells(column, 0), 4);
}

using UndoElsewhere = EditorTest;

TEST_F(UndoElsewhere, TheImportAndTheCollisionTableLeaveTheHistoryAlone)
{
    start();
    form->palette()->selectCell(3);
    // The one step of this test. The count of 1 and the undo at the end show that neither command
    // added another or removed it.
    form->Image1_MouseUp(0, Qt::LeftButton);
    writeBytes(programFile("set.bmp"), core::encodeBmp(core::makePicture(512, 352)));
    platform.answerFile(QString::fromStdString(programFile("set.bmp")));
    platform.answerMessage(MessageAnswer::ok);
    form->ChargerImage();
    form->CreeFichierDeColltion();
    platform.answerFile(QString::fromStdString(programFile("collision.dat")));
    form->collisionEditor()->Sauver();
    ASSERT_TRUE(std::filesystem::exists(programFile("collision.dat")));
    EXPECT_EQ(form->document().history().count(), 1);
    EXPECT_TRUE(form->hasUnsavedChanges());
    form->Annuler();
    EXPECT_EQ(form->terrain().cells(0, 0), 0);
}

// The parameters are addresses, so both settings objects must live for the whole run. The suffix
// comes from hasProjects, which has to differ between the builds for the test names to be
// distinct.
INSTANTIATE_TEST_SUITE_P(BothBuilds, Undo, ::testing::Values(&tolvekSettings(), &liteSettings()),
    [](const auto& info) { return info.param->hasProjects ? std::string("Tolvek") : std::string("Lite"); });

} // namespace
