/*
 * Checks the text panel against real files in the fixture's program folder: dialogue files go
 * through Text3 and Text2, while character and script files take their names from the project. The
 * fixture's constructor starts the window, so a test body can use the panel at once. Buttons are
 * found by object name, and the answer to a message is queued before the click that raises it. The
 * tests then read the last recorded message or the bytes on disk.
 */
#include "editorfixture.h"
#include "textpanel.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>

namespace {

using platform::MessageAnswer;

class TextPanel : public EditorTest {
protected:
    TextPanel() { start(); }
    Frame2& panel() const { return *form->textPanel(); }
    std::string parole(const std::string& name) const { return programFile("data/parole/" + name); }
};

TEST_F(TextPanel, LoadsAndSavesTheDialogueFileNamedInText3)
{
    // On disk é is the single byte E9 and lines end in CR LF. The widget holds bare LF and drops
    // the final line end, which the save has to put back.
    writeBytes(parole("miren.txt"), "Bonjour !\r\nJ'ai vu l'\xE9tang.\r\n");
    EXPECT_EQ(panel().Text3()->text(), "miren.txt");
    EXPECT_TRUE(panel().loadDialogueFile().isEmpty());
    EXPECT_EQ(panel().Text2()->toPlainText(), "Bonjour !\nJ'ai vu l'étang.");
    EXPECT_TRUE(panel().saveDialogueFile().isEmpty());
    EXPECT_EQ(readBytes(parole("miren.txt")), "Bonjour !\r\nJ'ai vu l'\xE9tang.\r\n");

    panel().Text3()->setText("vide.txt");
    // An empty text still gets its final line end, so the file holds two bytes rather than none.
    panel().Text2()->clear();
    EXPECT_TRUE(panel().saveDialogueFile().isEmpty());
    EXPECT_EQ(readBytes(parole("vide.txt")), "\r\n");
}

TEST_F(TextPanel, TheButtonsSayWhatFailed)
{
    panel().Text3()->setText("absent.txt");
    platform.answerMessage(MessageAnswer::ok);
    panel().findChild<QPushButton*>("Command5")->click();
    EXPECT_EQ(platform.messages().back().toStdString(),
        "Impossible d'ouvrir le fichier « " + parole("absent.txt") + " » : ce fichier n'existe pas.");

    form->document().nameProject("maison1");
    // A folder at the path of the .per file makes the save fail although the project name itself
    // is fine.
    std::filesystem::create_directory(programFile("data/maison1.per"));
    platform.answerMessage(MessageAnswer::ok);
    panel().findChild<QPushButton*>("Command2")->click();
    EXPECT_TRUE(platform.messages().back().contains("c'est un dossier"));
}

TEST_F(TextPanel, SavesUnderTheProjectName)
{
    panel().setCharacterText("8 8\r\n0");
    platform.answerMessage(MessageAnswer::ok);
    panel().findChild<QPushButton*>("Command2")->click();
    EXPECT_FALSE(std::filesystem::exists(programFile("data/.per"))) << "no project named yet";
    EXPECT_TRUE(platform.messages().back().startsWith("Le nom de projet «  » ne convient pas : il est vide."));
    form->document().nameProject("maison1");
    panel().setScriptText("0");
    panel().findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(readBytes(programFile("data/maison1.scp")), "0\r\n");
}

TEST_F(TextPanel, TheHelpButtonsOpenEachWindowOnce)
{
    // Command3 is clicked twice, so four clicks must still leave one window of each name.
    for (const char* button : {"Command3", "Command7", "Command4", "Command3"})
        panel().findChild<QPushButton*>(button)->click();
    for (const char* window : {"Form3", "Form4", "Form5"}) {
        const auto found = form->findChildren<QWidget*>(window);
        ASSERT_EQ(found.size(), 1) << window;
        EXPECT_TRUE(found.front()->isVisible()) << window;
    }
}

} // namespace
