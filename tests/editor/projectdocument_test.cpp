// The project as one document: its terrain, its name, its two texts and the dialogue
// beside them are unsaved, journaled and recovered together, and a new project's step
// holds the file it leaves.
#include "editorfixture.h"

#include "leftjournals.h"
#include "terrainfile.h"
#include "textpanel.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using platform::MessageAnswer;

// Position of the recover choice in the question asked at start, given to answerChoice().
constexpr int recover = 0;

// Sets up a saved project, maison1, and a dialogue file on disk, but leaves start() to the tests,
// as several of them run the editor twice. crash() and restartAndRecover() have to be used in that
// order, with the same state folder.
class ProjectDocument : public EditorTest {
protected:
    ProjectDocument()
    {
        // Set before a form is started, so that its journals go to a folder the test can inspect
        // and the next form can find again.
        platform.setStateFolder(state.path());
        fs::create_directories(programFile("data/parole"));
        core::TerrainMap terrain;
        terrain.width = 4;
        terrain.height = 3;
        // Written with the program's own formatter, so the file has the form that a save gives it.
        writeBytes(dataFile("maison1.map"), core::formatTerrain(terrain));
        writeBytes(dataFile("maison1.per"), "8 8\r\n0\r\n");
        writeBytes(dataFile("maison1.scp"), "1\r\n0 0 3 terrain 0 0\r\n");
        writeBytes(dataFile("parole/miren.txt"), "Bonjour\r\n");
    }

    std::string dataFile(const std::string& name) const { return programFile("data/" + name); }

    void openMaison1()
    {
        platform.answerInput("maison1");
        form->OuvrirSimple();
    }
    // Only the three prompts are answered. When the open project has unsaved changes, the caller
    // must first script the answer to the question about them.
    void newProject(const QString& name)
    {
        platform.answerInput(name);
        platform.answerInput("2");
        platform.answerInput("2");
        form->Nouveau();
    }
    void paint(int index, int texture)
    {
        form->palette()->selectCell(texture);
        form->Image1_MouseUp(index, Qt::LeftButton);
    }
    // A line typed at the end of a text box, key by key as the user types it.
    static void type(QPlainTextEdit* box, const QString& line)
    {
        box->moveCursor(QTextCursor::End);
        // One insertion for each character gives a change for each key, the line break included,
        // instead of a single change for the whole line.
        for (const QChar c : "\n" + line)
            box->insertPlainText(c);
    }
    // Looked up at each call, because the form and its panel are replaced after a crash.
    Frame2& panel() const { return *form->textPanel(); }

    void crash()
    {
        // The form has to go first; the journals are then put back as a killed program would have
        // left them, since a form that ends normally is no crash.
        form.reset();
        leaveJournalsAsACrashWould(state.path());
    }
    void restartAndRecover()
    {
        // The choice is scripted before the start, as recoverAtStart() asks for it while it runs.
        platform.answerChoice(recover);
        start();
        form->recoverAtStart();
    }

    TempFolder state;
};

TEST_F(ProjectDocument, AKilledProjectComesBackAsTheProjectWithItsTextsAndItsDialogue)
{
    start();
    openMaison1();
    paint(0, 5);
    type(panel().Text4(), "2 2 2 miren.txt 0 0");
    panel().loadDialogueFile();
    type(panel().Text2(), "Au revoir");
    crash();

    restartAndRecover();
    EXPECT_EQ(form->document().projectName(), "maison1");
    EXPECT_EQ(form->windowTitle(), "Vardune - maison1");
    EXPECT_EQ(form->terrain().cells(0, 0), 5);
    EXPECT_EQ(panel().Text4()->toPlainText(), "1\n0 0 3 terrain 0 0\n2 2 2 miren.txt 0 0");
    EXPECT_EQ(panel().Text2()->toPlainText(), "Bonjour\nAu revoir");
    EXPECT_EQ(panel().Text3()->text(), "miren.txt");
    ASSERT_TRUE(form->hasUnsavedChanges());

    // Saves the three project files but not the dialogue, which is why quitting still asks about
    // miren.txt and the Yes below writes it.
    form->SauverProjet();
    EXPECT_EQ(readBytes(dataFile("maison1.map")), core::formatTerrain(form->terrain()));
    EXPECT_EQ(readBytes(dataFile("maison1.scp")), "1\r\n0 0 3 terrain 0 0\r\n2 2 2 miren.txt 0 0\r\n");
    EXPECT_EQ(readBytes(dataFile("maison1.per")), "8 8\r\n0\r\n");
    platform.answerMessage(MessageAnswer::yes);
    form->Quitter();
    EXPECT_EQ(platform.messages().back(),
        "Le dialogue « miren.txt » a des modifications qui n'ont pas été enregistrées. Voulez-vous les enregistrer ?");
    EXPECT_EQ(readBytes(dataFile("parole/miren.txt")), "Bonjour\r\nAu revoir\r\n");
    EXPECT_TRUE(platform.ended());
    EXPECT_TRUE(journalsIn(state.path()).empty());
}

TEST_F(ProjectDocument, ATextTypedAloneIsJournaledAsItIsTyped)
{
    // Goes through the characters and then the scripts by pointers to the panel's getters, with a
    // full start, crash and recovery for each.
    for (QPlainTextEdit* (Frame2::*box)() const : {&Frame2::Text1, &Frame2::Text4}) {
        start();
        openMaison1();
        type((panel().*box)(), "23 13");
        const std::string typed = (box == &Frame2::Text1 ? panel().characterText() : panel().scriptText());
        EXPECT_EQ(journalsIn(state.path()).size(), 1u) << "journaled at the first key";
        crash();

        restartAndRecover();
        EXPECT_EQ(box == &Frame2::Text1 ? panel().characterText() : panel().scriptText(), typed);
        EXPECT_TRUE(form->hasUnsavedChanges());
        form->SauverProjet();
        EXPECT_FALSE(form->hasUnsavedChanges());
        form.reset();
        // The save above wrote the typed line to disk. Both texts are put back so that the second
        // round opens the same project as the first.
        writeBytes(dataFile("maison1.per"), "8 8\r\n0\r\n");
        writeBytes(dataFile("maison1.scp"), "1\r\n0 0 3 terrain 0 0\r\n");
    }
}

TEST_F(ProjectDocument, ATypedDialogueIsAskedAboutAtTheEndAndNamedByItsFile)
{
    start();
    form->show();
    panel().loadDialogueFile();
    type(panel().Text2(), "Au revoir");
    platform.answerMessage(MessageAnswer::cancel);
    form->Quitter();
    EXPECT_EQ(platform.messages().back(),
        "Le dialogue « miren.txt » a des modifications qui n'ont pas été enregistrées. Voulez-vous les enregistrer ?");
    EXPECT_FALSE(platform.ended());

    // Adds a second unsaved thing, so the next question has to name both. The terrain has no
    // project name yet and is called the new terrain.
    paint(0, 5);
    platform.answerMessage(MessageAnswer::no);
    form->close();
    EXPECT_EQ(platform.messages().back(), "Le nouveau terrain et le dialogue « miren.txt » ont des modifications qui n'ont "
                                          "pas été enregistrées. Voulez-vous les enregistrer ?");
    EXPECT_TRUE(platform.ended());
    EXPECT_EQ(readBytes(dataFile("parole/miren.txt")), "Bonjour\r\n") << "No saves nothing";
}

TEST_F(ProjectDocument, UndoingANewProjectGivesBackTheProjectItsFileAndItsTexts)
{
    start();
    openMaison1();
    type(panel().Text1(), "1 1");
    const std::string typed = panel().characterText();
    // Declines to save the typed line, so the file on disk lacks it. The undo below can get it
    // back only from the step of the new project.
    platform.answerMessage(MessageAnswer::no);
    newProject("grange");
    EXPECT_EQ(form->document().projectName(), "grange");
    EXPECT_EQ(form->document().file(), "") << "a new project has no file until its first save";
    EXPECT_EQ(panel().characterText(), "8 8\r\n0");

    form->Annuler();
    EXPECT_EQ(form->document().projectName(), "maison1");
    EXPECT_EQ(form->document().file(), dataFile("maison1.map"));
    EXPECT_EQ(panel().Text1()->toPlainText(), "8 8\n0\n1 1");
    EXPECT_EQ(panel().characterText(), typed);
    form->Retablir();
    EXPECT_EQ(form->document().projectName(), "grange");
    EXPECT_EQ(form->terrain().width, 2);
}

TEST_F(ProjectDocument, TextsTypedOnEitherSideOfANewProjectComeBackWithTheirProject)
{
    start();
    openMaison1();
    newProject("grange");
    type(panel().Text4(), "grange");
    const std::string grangeScript = panel().scriptText();
    form->Annuler();
    // Typing after the undo must not drop the new project from what can be redone: the Retablir()
    // after the recovery still has to reach "grange" with its own script.
    type(panel().Text4(), "maison");
    const std::string maisonScript = panel().scriptText();
    crash();

    restartAndRecover();
    EXPECT_EQ(form->document().projectName(), "maison1");
    EXPECT_EQ(panel().scriptText(), maisonScript);
    form->Retablir();
    EXPECT_EQ(form->document().projectName(), "grange");
    EXPECT_EQ(panel().scriptText(), grangeScript);
    form->Annuler();
    EXPECT_EQ(panel().scriptText(), maisonScript);
}

TEST_F(ProjectDocument, ANewProjectAsksBeforeItsFirstSaveReplacesFilesOfItsName)
{
    start();
    const std::string sample = readBytes(dataFile("maison1.map"));
    // Takes the name of files already on disk. It is 2 by 2 while the sample is 4 by 3, so an
    // unwanted write would change the bytes.
    newProject("maison1");
    platform.answerMessage(MessageAnswer::no);
    form->SauverProjet();
    EXPECT_EQ(platform.calls().back().buttons, int(platform::MessageButtons::yesNo));
    const QString data = QString::fromStdString(programFile("data/"));
    EXPECT_EQ(platform.messages().back(), "Les fichiers « " + data + "maison1.map », « " + data + "maison1.per » et « " + data
            + "maison1.scp » existent déjà. Voulez-vous les remplacer ?");
    EXPECT_EQ(readBytes(dataFile("maison1.map")), sample) << "No writes nothing";
    EXPECT_TRUE(form->hasUnsavedChanges());

    platform.answerMessage(MessageAnswer::yes);
    form->SauverProjet();
    EXPECT_EQ(readBytes(dataFile("maison1.map")), core::formatTerrain(form->terrain()));
    EXPECT_FALSE(form->hasUnsavedChanges());
    // The first save made these files the project's own, so from here the number of messages must
    // stay the same, both for a second save and for a new name with no files.
    const std::size_t asked = platform.messages().size();
    paint(0, 5);
    form->SauverProjet();
    EXPECT_EQ(platform.messages().size(), asked) << "the project's own files are not asked about";

    newProject("neuve");
    form->SauverProjet();
    EXPECT_EQ(platform.messages().size(), asked) << "a name of no files is not asked about";
}

} // namespace
