/*
 * Drives the collision window through synthetic mouse events and scripted dialog answers, then
 * checks its marks and the bytes it writes. The grid shows 192 cells, but the saved table has
 * entries for the first 176, so tests click cell 180 to cover the difference. Answers are queued
 * on the platform before the call that opens a dialog, and the recorded calls are read afterwards.
 * The first fixture owns a bare window, while the second reaches the same editor through the main
 * form to test how ending the program waits for its marks.
 */
#include "editorfixture.h"
#include "form6.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <QAction>

#include <algorithm>
#include <functional>
#include <filesystem>

namespace {

using platform::MessageAnswer;

// The collision editor on its own, in a program folder with flat-coloured textures.
class Form6Test : public EditorTest {
protected:
    // Sends both events straight to the grid, so each click is handled before the call returns.
    // The press lists its button as held and the release lists none, as Qt reports a real click.
    void click(int index, Qt::MouseButton button = Qt::LeftButton)
    {
        // Cells are 33 pixels wide on a 32-pixel step, so neighbours share an edge. The centre
        // belongs to one cell only.
        CellGrid& grid = *window.cells();
        const QPointF at = grid.cell(index).rect.center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.mapToGlobal(at), button, button, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid.mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &press);
        QApplication::sendEvent(&grid, &release);
    }

    // Scans all 192 cells in rising order, so expected lists must be sorted, and marks beyond the
    // table's 176 entries are included.
    std::vector<int> marked() const
    {
        std::vector<int> cells;
        for (int n = 0; n < window.cells()->cellCount(); ++n)
            if (window.isMarked(n))
                cells.push_back(n);
        return cells;
    }

    // Sauver, with `answer` chosen in its dialog.
    void save(const std::optional<std::string>& answer)
    {
        // The answer must be queued before Sauver opens its dialog. An empty optional plays the
        // user cancelling it.
        platform.answerFile(answer ? std::optional(QString::fromStdString(*answer)) : std::nullopt);
        window.Sauver();
    }

    // The file name the dialog proposes after a load; no test here creates it, so its absence
    // shows that nothing was written by default.
    std::string defaultTable() const { return programFile("data/collision.dat"); }

    Form6 window{platform, settings, nullptr};
};

// The table's bytes with the given textures marked.
std::string tableMarking(const std::vector<int>& textures)
{
    // The count line takes 7 bytes and each entry 3, so texture n has its digit at offset 7 + 3n.
    std::string bytes = " 176 \r\n";
    // Numbers outside 0 to 175 match no entry and are dropped, and a repeated number still gives a
    // single 1.
    for (int n = 0; n < 176; ++n)
        bytes += std::find(textures.begin(), textures.end(), n) != textures.end() ? "1\r\n" : "0\r\n";
    return bytes;
}

TEST_F(Form6Test, ShowsTheTexturesWithNothingMarked)
{
    // The picture has to go before load() reads the folder. Cell 5 then stands for a texture
    // without a file.
    std::filesystem::remove(settings.texturePicture(folder.path(), 5));
    window.load();
    EXPECT_EQ(window.windowTitle(), "Colltion");
    EXPECT_EQ(window.size(), QSize(515, 412));
    EXPECT_EQ(window.Command1()->text(), "Sauver");
    EXPECT_EQ(window.Command1()->geometry(), QRect(8, 392, 73, 17));
    ASSERT_EQ(window.cells()->cellCount(), 192);
    // Sixteen cells to a row: 37 = 2 * 16 + 5, hence column 5 of row 2.
    EXPECT_EQ(window.cells()->cell(37).rect, QRect(5 * 32, 2 * 32, 33, 33));
    EXPECT_EQ(window.cells()->cell(191).rect, QRect(15 * 32, 11 * 32, 33, 33));
    // A missing picture and the cells from 176 on both read as colour 0.
    for (int n = 0; n < 192; ++n) {
        const std::uint32_t expected = n == 5 || n >= 176 ? 0 : textureColour(n);
        EXPECT_EQ(centreColour(window.cells()->cell(n).picture), expected) << "cell " << n;
    }
    EXPECT_TRUE(marked().empty());
}

TEST_F(Form6Test, ClicksMarkAndUnmarkAndSauverWritesTheMarks)
{
    window.load();
    // Cell 42 is clicked twice to cancel itself out, and 180 lies beyond the table but can still
    // be marked.
    for (const int n : {0, 17, 42, 42, 180})
        click(n);
    click(3, Qt::RightButton);
    EXPECT_EQ(marked(), (std::vector<int>{0, 17, 180})) << "a second click unmarks, the right button does nothing";

    save(programFile("table.dat"));
    const auto dialogs = platform.callsOf(ScriptedPlatform::Kind::showSave);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Colltion");
    EXPECT_EQ(dialogs[0].filter, "*.dat");
    const std::string bytes = readBytes(programFile("table.dat"));
    EXPECT_EQ(bytes, tableMarking({0, 17})) << "cell 180 has no entry in the table";
    // Checks the layout apart from the helper: textures 0 and 17 have their digits at 7 and 7 + 3
    // * 17 = 58.
    EXPECT_EQ(bytes.substr(7, 1) + bytes.substr(58, 1), "11");
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(marked(), (std::vector<int>{0, 17, 180})) << "the marks stay for another save";
    EXPECT_EQ(window.CommonDialog1.fileTitle, "table.dat");
}

TEST_F(Form6Test, TheDialogStartsAtTheDataFolderAndCancelWritesNothing)
{
    window.load();
    EXPECT_EQ(window.CommonDialog1.fileName.toStdString(), defaultTable());
    EXPECT_EQ(window.CommonDialog1.fileTitle, "collision.dat");
    // Shorter than a table, so the comparison after the save shows a full replacement.
    writeBytes(programFile("old.dat"), "old");
    save(programFile("old.dat"));
    EXPECT_EQ(readBytes(programFile("old.dat")), tableMarking({})) << "an existing table is replaced";

    // The new mark makes the present state differ from the file. Had the cancelled save written
    // anything, entry 1 would have changed.
    click(1);
    save(std::nullopt);
    EXPECT_EQ(readBytes(programFile("old.dat")), tableMarking({}));
    EXPECT_FALSE(std::filesystem::exists(defaultTable()));
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(window.CommonDialog1.fileName.toStdString(), programFile("old.dat")) << "the dialog keeps the last choice";
}

TEST_F(Form6Test, AFailedWriteNamesTheFileAndLeavesNoFile)
{
    window.load();
    // The folder in this path does not exist, which makes the write fail.
    const std::string path = programFile("missing/collision.dat");
    platform.answerFile(QString::fromStdString(path));
    platform.answerMessage(MessageAnswer::ok);
    window.Sauver();
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].toStdString(),
        "Impossible d'enregistrer le fichier « " + path + " » : ce dossier n'existe pas. Aucun fichier n'a été modifié.");
    EXPECT_EQ(platform.calls().back().buttons, 48);
    EXPECT_EQ(platform.calls().back().title, "Tolvek Editor");
    // The failed save must not create the folder on its way either.
    EXPECT_FALSE(std::filesystem::exists(programFile("missing")));
}

TEST_F(Form6Test, ClosingDiscardsTheMarksAndShowingAgainStartsAfresh)
{
    window.showWindow();
    click(9);
    window.showWindow();
    EXPECT_EQ(marked(), std::vector<int>{9}) << "an open window comes forward with its marks";

    // Saving first lets the window close without a question, since no message answer is queued. It
    // also moves the dialog's file name off the default, so the last check can tell that it was
    // reset.
    save(programFile("first.dat"));
    window.close();
    // Changed while the window is closed: only a fresh read of the folder can show the new colour.
    writeFlatPicture(settings.texturePicture(folder.path(), 9), 0xFF0000FFu);
    window.showWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(centreColour(window.cells()->cell(9).picture), 0xFF0000FFu) << "the pictures are loaded afresh";
    EXPECT_EQ(window.CommonDialog1.fileName.toStdString(), defaultTable());
}

// Closing with marks that differ from the table last written asks first, each answer
// in turn; the question names the table once it has been written.
TEST_F(Form6Test, ClosingWithUnsavedMarksAsksFirst)
{
    // Yes leads on to the save dialog, so it needs a second answer; with no file given, that
    // dialog is cancelled. The other answers open no dialog, and queueing one would leave it
    // unused for the final check.
    const auto closeAnswering = [&](MessageAnswer answer, std::optional<std::string> file = std::nullopt) {
        platform.answerMessage(answer);
        if (answer == MessageAnswer::yes)
            platform.answerFile(file ? std::optional(QString::fromStdString(*file)) : std::nullopt);
        window.close();
    };
    window.showWindow();
    click(4);
    closeAnswering(MessageAnswer::cancel);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0], "La table de collision a des modifications qui n'ont pas été enregistrées. Voulez-vous les enregistrer ?");
    EXPECT_EQ(platform.calls().back().buttons, int(platform::MessageButtons::yesNoCancel));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(marked(), std::vector<int>{4}) << "Cancel keeps the window and its marks";

    // Yes without a file: the save is cancelled, and that must cancel the closing too.
    closeAnswering(MessageAnswer::yes);
    EXPECT_TRUE(window.isVisible()) << "a cancelled save keeps the window open";
    EXPECT_EQ(marked(), std::vector<int>{4});

    closeAnswering(MessageAnswer::yes, programFile("table.dat"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(readBytes(programFile("table.dat")), tableMarking({4}));

    // Saves texture 8 and then marks 2, so the marks differ from a table that now has a name, and
    // the question quotes it.
    window.showWindow();
    click(8);
    save(programFile("table.dat"));
    click(2);
    closeAnswering(MessageAnswer::no);
    EXPECT_EQ(platform.messages().back(), "La table de collision « table.dat » a des modifications qui n'ont pas été enregistrées. Voulez-vous les enregistrer ?");
    EXPECT_FALSE(window.isVisible());
    // The file still holds the state of the explicit save, without the later mark on 2.
    EXPECT_EQ(readBytes(programFile("table.dat")), tableMarking({8})) << "No writes nothing";
    EXPECT_TRUE(platform.allAnswersUsed());
}

TEST_F(Form6Test, NothingIsAskedWhenTheMarksAreThoseLastWritten)
{
    window.showWindow();
    window.close();
    window.showWindow();
    // Texture 3 is back where it began and 180 has no entry, so the table to be written equals the
    // one at opening.
    for (const int n : {3, 3, 180})
        click(n);
    window.close();
    EXPECT_FALSE(window.isVisible()) << "marks set back, and the cells beyond the table";

    window.showWindow();
    click(7);
    // After this save the comparison is with the written table, no longer with an empty one.
    save(programFile("table.dat"));
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(platform.messages().empty());
}

// The collision editor beside the main window: ending the program asks for its marks.
class CollisionMarksAtEnd : public EditorTest {
protected:
    // The form must exist and its collision window be open before a cell can be marked. The mark
    // on 5 is left unsaved for the test to end the program on.
    CollisionMarksAtEnd()
    {
        start();
        form->show();
        form->CreeFichierDeColltion();
        form->collisionEditor()->toggleCell(5);
    }
};

TEST_F(CollisionMarksAtEnd, QuitterAndTheCloseButtonAskForTheMarks)
{
    // Two ways of ending that must behave alike; each runs on the same form, which a cancelled end
    // leaves usable.
    const std::vector<std::pair<const char*, std::function<void(Form1&)>>> ends = {
        {"Quitter", [](Form1& f) { f.menuItem("Quitter")->trigger(); }},
        {"the close button", [](Form1& f) { f.close(); }},
    };
    for (const auto& [name, end] : ends) {
        // Messages pile up over the loop, so each round counts from where it started.
        const std::size_t asked = platform.messages().size();
        platform.answerMessage(MessageAnswer::cancel);
        end(*form);
        ASSERT_EQ(platform.messages().size(), asked + 1) << name;
        // The 24 characters stop just after "a ", which rules out the wording with a file name:
        // this table has not been written yet.
        EXPECT_EQ(platform.messages().back().left(24), "La table de collision a ") << name;
        EXPECT_FALSE(platform.ended()) << name;
        EXPECT_TRUE(form->isVisible()) << name;
        EXPECT_TRUE(form->collisionEditor()->isMarked(5)) << name;
    }
    // With Yes and a file, the table is saved and the program then ends.
    platform.answerMessage(MessageAnswer::yes);
    platform.answerFile(QString::fromStdString(programFile("table.dat")));
    form->Quitter();
    EXPECT_EQ(readBytes(programFile("table.dat")), tableMarking({5}));
    EXPECT_TRUE(platform.ended());
}

} // namespace
