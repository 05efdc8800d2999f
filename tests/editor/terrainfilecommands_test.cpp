/*
 * Tests opening and saving terrains through the file dialogs, whose answers are queued on the
 * scripted platform before each command. Files are compared byte for byte with what saving should
 * write, and failures by the exact message shown. A failed or cancelled command must leave the
 * terrain, the scroll bars and the file on disk as they were. Tests therefore put a telltale
 * number in a cell or file first, so that an unwanted change would show.
 */
#include "editorfixture.h"

#include <QScrollBar>

#include <filesystem>

namespace {

using TerrainFileCommands = EditorTest;
using platform::MessageAnswer;

// What saving a new terrain writes: the width padded to 14 characters, the height, then one line
// per row, with a space on both sides of each number and CRLF line ends.
const std::string fresh3x3 = " 3 " + std::string(11, ' ') + " 3 \r\n 0  0  0 \r\n 0  0  0 \r\n 0  0  0 \r\n";

TEST_F(TerrainFileCommands, OuvrirTerrainLoadsTheChosenFile)
{
    // Single spaces in the first line, unlike the padded form that saving writes: reading accepts
    // both.
    writeBytes(programFile("two.map"), "2 2\r\n 5  6 \r\n 7  8 \r\n");
    start();
    // Makes the terrain larger than the file's, so that cell (4, 4) lies outside the 2 by 2
    // rectangle that opening replaces.
    form->document().model().width = 5;
    form->document().model().height = 5;
    form->document().model().cells(4, 4) = 9;
    platform.answerFile(QString::fromStdString(programFile("two.map")));
    form->ouvrir();

    const auto dialogs = platform.callsOf(ScriptedPlatform::Kind::showOpen);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Tolvek");
    EXPECT_EQ(dialogs[0].filter, "*.map");
    EXPECT_EQ(form->terrain().width, 2);
    EXPECT_EQ(form->terrain().cells(1, 1), 8);
    EXPECT_EQ(form->terrain().cells(4, 4), 9) << "cells outside the file's rectangle keep their numbers";
    // The last column that can be scrolled to: width 2 gives 1.
    EXPECT_EQ(form->HScroll1()->maximum(), 1);
    EXPECT_EQ(form->VScroll1()->maximum(), 1);
    EXPECT_EQ(viewColour(1), textureColour(6));
    // View cell 2 is column 2 of the first row, just past the new width, so it is drawn as outside
    // the terrain.
    EXPECT_EQ(viewColour(2), black);
    EXPECT_EQ(form->CommonDialog1().fileTitle, "two.map");
}

TEST_F(TerrainFileCommands, OuvrirTerrainKeepsTheTerrainWhenTheFileFails)
{
    // A folder with a terrain's name: it exists, so it must get its own message and not the one
    // for a missing file.
    std::filesystem::create_directory(programFile("folder.map"));
    writeBytes(programFile("text.map"), "hello");
    struct Case {
        // No value means that the dialog was cancelled, which must change nothing and say nothing.
        std::optional<QString> answer;
        std::string expectedMessage; // empty: no message
    };
    const Case cases[] = {
        {std::nullopt, ""},
        {QString::fromStdString(programFile("missing.map")), "Impossible d'ouvrir le fichier « " + programFile("missing.map") + " » : ce fichier n'existe pas."},
        {QString::fromStdString(programFile("folder.map")), "Impossible d'ouvrir le fichier « " + programFile("folder.map") + " » : c'est un dossier."},
        {QString::fromStdString(programFile("text.map")), "Le fichier « " + programFile("text.map") + " » n'est pas un fichier de terrain : il ne commence pas par la largeur et la hauteur."},
    };
    start();
    form->document().model().cells(1, 1) = 4;
    for (const Case& c : cases) {
        platform.answerFile(c.answer);
        if (!c.expectedMessage.empty())
            platform.answerMessage(MessageAnswer::ok);
        // Messages add up over the cases, so each is judged by how many it added.
        const auto before = platform.messages().size();
        form->ouvrir();
        EXPECT_EQ(form->terrain().width, 3);
        EXPECT_EQ(form->terrain().cells(1, 1), 4);
        // The reach the bar had from the start; a failed opening must not fit it to another width.
        EXPECT_EQ(form->HScroll1()->maximum(), 983);
        const auto messages = platform.messages();
        if (c.expectedMessage.empty()) {
            EXPECT_EQ(messages.size(), before);
        } else {
            ASSERT_EQ(messages.size(), before + 1);
            EXPECT_EQ(messages.back().toStdString(), c.expectedMessage);
            EXPECT_EQ(platform.calls().back().buttons, 48);
            EXPECT_EQ(platform.calls().back().title, "Tolvek Editor");
        }
    }
}

TEST_F(TerrainFileCommands, EnregisterTerrainWritesTheTerrainThroughTheSaveDialog)
{
    start();
    platform.answerFile(QString::fromStdString(programFile("new.map")));
    form->EnregisterSous();
    EXPECT_EQ(platform.callsOf(ScriptedPlatform::Kind::showSave).size(), 1u);
    EXPECT_EQ(readBytes(programFile("new.map")), fresh3x3);

    platform.answerFile(std::nullopt);
    // Changed after the first save, so a write despite the cancelled dialog would give other bytes
    // than before.
    form->document().model().cells(0, 0) = 1;
    form->EnregisterSous();
    EXPECT_EQ(readBytes(programFile("new.map")), fresh3x3) << "a cancelled dialog writes nothing";
}

TEST_F(TerrainFileCommands, EnregisterTerrainSaysWhyNothingWasWritten)
{
    // A file already at the target, to show that a refused save neither empties nor replaces it.
    writeBytes(programFile("big.map"), fresh3x3);
    start();
    const std::string nowhere = programFile("nowhere/a.map");
    platform.answerFile(QString::fromStdString(nowhere));
    platform.answerMessage(MessageAnswer::ok);
    form->EnregisterSous();
    EXPECT_EQ(platform.messages().back().toStdString(),
        "Impossible d'enregistrer le fichier « " + nowhere + " » : ce dossier n'existe pas. Aucun fichier n'a été modifié.");

    // Set directly in the model, since the size command refuses anything above 1001. The save has
    // to check the size itself.
    form->document().model().width = 1200;
    platform.answerFile(QString::fromStdString(programFile("big.map")));
    platform.answerMessage(MessageAnswer::ok);
    form->EnregisterSous();
    EXPECT_EQ(readBytes(programFile("big.map")), fresh3x3);
    EXPECT_TRUE(platform.messages().back().startsWith("Le terrain mesure 1200 × 3 cases"));
}

TEST_F(TerrainFileCommands, SavedTerrainsOpenAgainUnchanged)
{
    start();
    form->document().model().width = 4;
    form->document().model().height = 2;
    // A negative number and a three-digit one take more characters than the usual single digit, so
    // they test that numbers stay apart in the file.
    form->document().model().cells(3, 1) = -1;
    form->document().model().cells(0, 1) = 175;
    platform.answerFile(QString::fromStdString(programFile("round.map")));
    form->EnregisterSous();
    const std::string saved = readBytes(programFile("round.map"));

    // Overwritten after saving, so the -1 expected below can only have come from the file.
    form->document().model().cells(3, 1) = 0;
    platform.answerFile(QString::fromStdString(programFile("round.map")));
    form->ouvrir();
    EXPECT_EQ(form->terrain().cells(3, 1), -1);
    // Saving what was just read must give the same bytes, which also covers cells not checked one
    // by one.
    platform.answerFile(QString::fromStdString(programFile("again.map")));
    form->EnregisterSous();
    EXPECT_EQ(readBytes(programFile("again.map")), saved);
}

} // namespace
