/*
 * Checks what opening a terrain by its path does: whether it becomes a named project or a plain
 * terrain, and what is said when it cannot be read. Each test writes its files first and then
 * starts the form, because the fixtures only create folders. Failures are compared with those of
 * the menu's open command, so the two must give the same message.
 */
#include "editorfixture.h"
#include "textpanel.h"

#include <filesystem>

namespace {

using platform::MessageAnswer;

// Two numbers for the size, padded so that the second field starts at character 14, then the cells
// row by row; cell (1, 1) is the last number, 8.
const std::string twoByTwo = " 2 " + std::string(11, ' ') + " 2 \r\n 5  6 \r\n 7  8 \r\n";

class OpenFile : public EditorTest {
protected:
    // Does not start the form, unlike the other fixtures: the tests first put files in the folders
    // made here.
    explicit OpenFile(const EditorSettings& settings = tolvekSettings())
        : EditorTest(settings)
    {
        std::filesystem::create_directories(programFile("data"));
        std::filesystem::create_directories(programFile("elsewhere"));
    }
};

TEST_F(OpenFile, ATerrainOfTheDataFolderWithItsCharactersOpensAsTheProject)
{
    writeBytes(programFile("data/ferme.map"), twoByTwo);
    writeBytes(programFile("data/ferme.per"), "10 3\r\n0\r\n");
    writeBytes(programFile("data/ferme.scp"), "0\r\n");
    start();
    // The detour through another folder shows that the path is resolved before it is compared with
    // the data folder.
    form->openFile(programFile("elsewhere/../data/ferme.map"));
    EXPECT_EQ(form->document().projectName(), "ferme");
    EXPECT_EQ(form->windowTitle(), "Vardune - ferme");
    EXPECT_EQ(form->terrain().cells(1, 1), 8);
    EXPECT_EQ(form->textPanel()->characterText(), "10 3\r\n0");
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(OpenFile, AnyOtherTerrainOpensAsOuvrirTerrainOpensIt)
{
    // Each path lacks one condition: the first has its characters beside it but lies outside the
    // data folder, the second lies inside but has none.
    for (const char* path : {"elsewhere/ferme.map", "data/seul.map"}) {
        writeBytes(programFile(path), twoByTwo);
        writeBytes(programFile("elsewhere/ferme.per"), "10 3\r\n0\r\n");
        start();
        form->openFile(programFile(path));
        EXPECT_EQ(form->document().projectName(), "") << path;
        EXPECT_EQ(form->terrain().cells(1, 1), 8) << path;
        EXPECT_EQ(form->CommonDialog1().fileName.toStdString(), programFile(path)) << "Enregister Sous starts there";
    }
}

TEST_F(OpenFile, AFileThatFailsIsToldAsOuvrirTerrainTellsIt)
{
    writeBytes(programFile("text.map"), "hello");
    start();
    // One file that does not exist and one that is no terrain, so both kinds of failure are
    // compared.
    for (const std::string& path : {programFile("absent.map"), programFile("text.map")}) {
        platform.answerMessage(MessageAnswer::ok);
        form->openFile(path);
        // The same file again through the dialog, to get the message to compare with.
        platform.answerFile(QString::fromStdString(path));
        platform.answerMessage(MessageAnswer::ok);
        form->ouvrir();
        const auto messages = platform.messages();
        ASSERT_GE(messages.size(), 2u);
        // The last two messages are the one from openFile and the one from ouvrir, in that order.
        EXPECT_EQ(messages[messages.size() - 2], messages.back());
        EXPECT_NE(messages.back().indexOf(QString::fromStdString(path)), -1) << messages.back().toStdString();
    }
}

class LiteOpenFile : public OpenFile {
protected:
    LiteOpenFile()
        : OpenFile(liteSettings())
    {
    }
};

// The same layout that makes a project in the full editor; here the characters file must change
// nothing.
TEST_F(LiteOpenFile, HasNoProjectsSoItOpensTheTerrain)
{
    writeBytes(programFile("data/ferme.map"), twoByTwo);
    writeBytes(programFile("data/ferme.per"), "10 3\r\n0\r\n");
    start();
    form->openFile(programFile("data/ferme.map"));
    EXPECT_EQ(form->document().projectName(), "");
    EXPECT_EQ(form->terrain().cells(1, 1), 8);
}

} // namespace
