// A terrain file changed on the disk by another program while the editor has it open:
// read again at once, or the question when there are unsaved changes, and the check
// before a save writes over it, every answer scripted.
#include "editorfixture.h"

#include "leftjournals.h"
#include "otherprogram.h"
#include "terrainfile.h"

#include <QScrollBar>
#include <QLabel>
#include <QStatusBar>

namespace {

using platform::MessageAnswer;
// The values are positions in the list of choices the question offers, "Relire le fichier" at 0
// and "Garder les miennes" at 1, so a new order there needs the same order here.
enum Choice { reload = 0, keepMine = 1 };

// Goes through core::formatTerrain, as the saves under test are expected to, so files can be
// compared byte for byte. The sides and the texture are the only things a caller varies:
// terrainBytes(2, 5) is a 2 × 2 terrain whose four cells hold 5.
std::string terrainBytes(int side, std::int16_t texture)
{
    core::TerrainMap terrain;
    terrain.width = side;
    terrain.height = side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            terrain.cells(x, y) = texture;
    return core::formatTerrain(terrain);
}

// Starts each test with a.map on the disk but not yet opened. A test scripts its answers first and
// then runs the command or changes the file, because the questions are answered while the window's
// own code is running.
class TerrainDiskChanges : public EditorTest {
protected:
    TerrainDiskChanges()
    {
        // Set before start() creates the window, so that the window has this folder from the
        // beginning; the tests look for its journals there.
        platform.setStateFolder(state.path());
        // 40 × 40 cells are more than the 18 × 13 of the view, which leaves room to scroll.
        writeBytes(file, terrainBytes(40, 1));
        start();
    }

    // The file dialog takes its answer from the script, so the path has to be queued before
    // ouvrir() asks for it.
    void open(const std::string& path)
    {
        platform.answerFile(QString::fromStdString(path));
        form->ouvrir();
    }
    // The index counts view cells, not terrain cells. With the view at its origin, index 0 is
    // terrain cell (0, 0) and index 1 is (1, 0).
    void paint(int index, int texture)
    {
        form->palette()->selectCell(texture);
        form->Image1_MouseUp(index, Qt::LeftButton);
    }
    // Queues no answer to a message, so it serves the saves that are expected to ask nothing; a
    // test that expects the question scripts both answers itself.
    void saveAs(const std::string& path)
    {
        platform.answerFile(QString::fromStdString(path));
        form->EnregisterSous();
    }
    // The status line's whole text: a long one is elided on the screen, whole in its tooltip.
    QString status() const
    {
        const QLabel* line = form->statusLine();
        return line->toolTip().isEmpty() ? line->text() : line->toolTip();
    }
    QString quoted(const std::string& path) const { return QString::fromStdString("« " + path + " »"); }

    TempFolder state;
    const std::string file = programFile("a.map");
    // The same size as the file written at the start but texture 2 instead of 1, so the colour of
    // one view cell tells which of the two is loaded.
    const std::string theirs = terrainBytes(40, 2);
};

TEST_F(TerrainDiskChanges, WithoutUnsavedChangesTheFileIsReadAgainAtOnceWhereTheViewWas)
{
    open(file);
    // Away from the origin on both axes, and with different values, so a view that went back to
    // (0, 0) or swapped its axes would show.
    form->HScroll1()->setValue(5);
    form->VScroll1()->setValue(3);
    replaceByRename(file, theirs);

    // The news of the change arrives through the event loop, so the events have to run until the
    // first view cell turns to texture 2. The checks below mean nothing before that, hence the
    // ASSERT.
    ASSERT_TRUE(processEventsUntil([&] { return viewColour(0) == textureColour(2); }));
    EXPECT_EQ(form->view().leftColumn, 5);
    EXPECT_EQ(form->view().topRow, 3);
    EXPECT_EQ(status(), "Le terrain " + quoted(file) + " a changé sur le disque : il a été relu.");
    EXPECT_EQ(form->findChild<QStatusBar*>(), nullptr) << "the fixed-size window grew no status bar";
    EXPECT_FALSE(form->hasUnsavedChanges());
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(TerrainDiskChanges, ReadingAgainSetsTheUnsavedChangesAsideInTheirJournal)
{
    open(file);
    paint(0, 3);
    // Queued before the file changes, because the question comes up inside processEventsUntil,
    // where the test can no longer step in.
    platform.answerChoice(reload);
    replaceByRename(file, theirs);

    ASSERT_TRUE(processEventsUntil([&] { return viewColour(0) == textureColour(2); }));
    const auto questions = platform.callsOf(ScriptedPlatform::Kind::choice);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].prompt.startsWith("Le terrain " + quoted(file) + " a été modifié sur le disque"));
    EXPECT_EQ(questions[0].choices, QStringList({"&Relire le fichier", "&Garder les miennes"}));
    // The journal has to be moved, not copied: one is found in set-aside and none is left in the
    // state folder itself. Its path is then expected in the status line, so the user can find the
    // work again.
    const std::vector<std::string> aside = journalsIn(state.path() + "/set-aside");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(journalsIn(state.path()).empty());
    EXPECT_EQ(status(), "Le terrain " + quoted(file) + " a changé sur le disque : il a été relu. Vos modifications non "
                        "enregistrées sont gardées dans " + quoted(aside[0]) + ".");
    EXPECT_FALSE(form->hasUnsavedChanges());
}

TEST_F(TerrainDiskChanges, KeepingMineLeavesTheTerrainAndTheSaveAsksBeforeWritingOver)
{
    open(file);
    paint(0, 3);
    platform.answerChoice(keepMine);
    replaceByRename(file, theirs);
    // Keeping the terrain changes nothing in the view that could be waited for, so the wait ends
    // when the question has been recorded.
    ASSERT_TRUE(processEventsUntil([&] { return !platform.messages().empty(); }));
    EXPECT_EQ(form->terrain().cells(0, 0), 3);

    // Having kept the changes, the user still has to confirm the save. "No" must leave both sides
    // as they were: the other program's bytes on the disk and the unsaved changes in the window.
    platform.answerFile(QString::fromStdString(file));
    platform.answerMessage(MessageAnswer::no);
    form->EnregisterSous();
    EXPECT_EQ(readBytes(file), theirs) << "no writes nothing";
    const QString question = platform.messages().back();
    EXPECT_TRUE(question.startsWith("Le fichier " + quoted(file) + " a été modifié sur le disque le ")) << question.toStdString();
    EXPECT_EQ(platform.calls().back().buttons, int(platform::MessageButtons::yesNo));
    EXPECT_TRUE(form->hasUnsavedChanges());

    // The second save goes through the dialog and the question again, so both answers are queued
    // anew.
    platform.answerFile(QString::fromStdString(file));
    platform.answerMessage(MessageAnswer::yes);
    form->EnregisterSous();
    EXPECT_EQ(readBytes(file), core::formatTerrain(form->terrain())) << "yes writes the terrain over";
    EXPECT_FALSE(form->hasUnsavedChanges());
}

TEST_F(TerrainDiskChanges, SavesAskOnlyOverAFileThatChangedSinceTheDocumentHadIt)
{
    // This file exists before the save and the document has never read or written it, so replacing
    // it is left to the file dialog alone and must raise no second question.
    const std::string other = programFile("b.map");
    writeBytes(other, theirs);
    open(file);
    paint(0, 3);
    saveAs(file);
    saveAs(other);
    EXPECT_TRUE(platform.messages().empty()) << "neither its own file nor one it never had";

    // Another program writes before this window heard of it: the save still sees it.
    replaceByRename(other, terrainBytes(2, 5));
    // No events are run between the replacement and this save, so the question can only come from
    // a check of the file made by the save itself.
    paint(1, 4);
    platform.answerFile(QString::fromStdString(other));
    platform.answerMessage(MessageAnswer::no);
    form->EnregisterSous();
    EXPECT_EQ(readBytes(other), terrainBytes(2, 5));
    // Exactly one message in the whole test: the two saves above added none, and this one names
    // b.map, which became the document's file when it was saved there.
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_TRUE(platform.messages()[0].contains(quoted(other)));
}

TEST_F(TerrainDiskChanges, AProjectSaveAsksAndNoWritesNoneOfItsFiles)
{
    // Nouveau takes these three answers in this order, the name first. The save that follows puts
    // the project's files on the disk, so there is a known state for the other program to change.
    platform.answerInput("maison1");
    platform.answerInput("4");
    platform.answerInput("3");
    form->Nouveau();
    form->SauverProjet();
    const std::string terrain = programFile("data/maison1.map");
    paint(0, 3);
    form->document().typeText(core::TextField::script, "2\r\n");
    replaceByRename(terrain, theirs);
    platform.answerMessage(MessageAnswer::no);
    form->SauverProjet();

    EXPECT_EQ(readBytes(terrain), theirs);
    // The script still holds what the first save wrote, not the "2" typed since. The question
    // about the terrain must therefore be settled before any file of the project is written.
    EXPECT_EQ(readBytes(programFile("data/maison1.scp")), "1\r\n0 0 3 terrain 0 0\r\n");
}

TEST_F(TerrainDiskChanges, OpeningAFileThatAnotherProgramHoldsUnsavedTellsSo)
{
    // Made before the file is opened and kept until the end of the test, so the other program's
    // unsaved edits are there the whole time.
    const OtherProgramEdits elsewhere(state.path(), file);
    platform.answerFile(QString::fromStdString(file));
    platform.answerMessage(MessageAnswer::ok);
    form->ouvrir();
    ASSERT_TRUE(processEventsUntil([&] { return !platform.messages().empty(); }));
    EXPECT_EQ(platform.messages()[0], "Le fichier " + quoted(file) + " est aussi ouvert dans un autre programme, qui en a "
                                      "des modifications non enregistrées. Si vous l'enregistrez tous les deux, l'un "
                                      "remplacera le travail de l'autre.");
    EXPECT_EQ(platform.calls().back().buttons, int(platform::MessageButtons::okInformation));

    const std::string other = programFile("b.map");
    writeBytes(other, theirs);
    open(other);
    // A condition that never holds makes the events run for the full limit of 200, which gives a
    // late message time to appear before the count is checked.
    processEventsUntil([] { return false; }, 200);
    EXPECT_EQ(platform.messages().size(), 1u) << "a file no other program holds";
}

} // namespace
