/*
 * Checks the toolbar: its buttons and their order, the switch between tile view and text panel,
 * the project commands, the start of the game and the about box. Most tests pass a button's key to
 * Toolbar1_ButtonClick and read the outcome from the window, the files or the scripted platform.
 * One test uses the real Qt platform instead and starts a small shell script, because only a real
 * process can show that the editor does not wait for it.
 */
#include "editorfixture.h"
#include "qtplatform.h"
#include "textpanel.h"

#include <QAction>
#include <QGroupBox>
#include <QToolBar>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using platform::MessageAnswer;
using Toolbar = EditorTest;

TEST_F(Toolbar, HasItsButtonsInOrder)
{
    start();
    QStringList keys;
    for (const QAction* action : form->Toolbar1()->actions())
        keys << (action->isSeparator() ? QString("|") : action->objectName());
    EXPECT_EQ(keys, QStringList({"aze", "nouveau2", "ouvrir2", "souver2", "|", "Terrain2", "Texte2", "|", "lancer"}));
}

TEST_F(Toolbar, SwitchesBetweenTheTileViewAndTheTextPanel)
{
    start();
    // isVisible is true only inside a window that is itself shown, so the form has to be shown
    // before the steps.
    form->show();
    struct Step {
        QString key;
        bool terrainShown;
    };
    // The steps build on each other. Pressing Texte2 again keeps the panel, and "aze", an empty
    // key and "terrain2" in lower case change nothing: keys are matched exactly, so only
    // "Terrain2" brings the view back.
    const Step steps[] = {{"Texte2", false}, {"Texte2", false}, {"aze", false}, {"", false}, {"terrain2", false}, {"Terrain2", true}};
    for (const Step& step : steps) {
        form->Toolbar1_ButtonClick(step.key);
        EXPECT_EQ(form->Frame1()->isVisible(), step.terrainShown) << step.key.toStdString();
        EXPECT_EQ(form->textPanel()->isVisible(), !step.terrainShown) << step.key.toStdString();
    }
}

TEST_F(Toolbar, RunsTheProjectCommands)
{
    start();
    // The new project asks for a name first and then for two sizes; the answers are used up in
    // this order.
    platform.answerInput("tb");
    platform.answerInput("2");
    platform.answerInput("2");
    form->Toolbar1_ButtonClick("nouveau2");
    form->Toolbar1_ButtonClick("souver2");
    EXPECT_EQ(readBytes(programFile("data/tb.per")), "8 8\r\n0\r\n");
    // Opening asks for the name again, so it needs an answer of its own.
    platform.answerInput("tb");
    form->Toolbar1_ButtonClick("ouvrir2");
    EXPECT_EQ(form->windowTitle(), "Vardune - tb");
}

TEST_F(Toolbar, StartsTheGameOrSaysWhyNot)
{
    start();
    // No message answer is queued for the successful start, since it shows no message.
    platform.answerStartProgram(true);
    form->Toolbar1_ButtonClick("lancer");
    EXPECT_EQ(platform.callsOf(ScriptedPlatform::Kind::startProgram).back().prompt.toStdString(), programFile("Skyrealm.exe"));

    platform.answerStartProgram(false);
    platform.answerMessage(MessageAnswer::ok);
    form->Toolbar1_ButtonClick("lancer");
    EXPECT_EQ(platform.messages().back().toStdString(),
        "Le jeu n'a pas pu être lancé : le programme « " + programFile("Skyrealm.exe") + " » est introuvable ou ne peut pas démarrer.");
}

TEST(QtPlatformStart, StartsAProgramWithoutWaiting)
{
    TempFolder folder;
    const std::string game = folder.file("Skyrealm.exe");
    // The script sleeps before it writes a file next to itself. The first line names the shell, so
    // the system can run it despite the .exe ending once it has the execute permission.
    writeBytes(game, "#!/bin/sh\nsleep 2\necho started > \"$(dirname \"$0\")/ran\"\n");
    std::filesystem::permissions(game, std::filesystem::perms::owner_all);
    platform::QtPlatform qt("Tolvek Editor", folder.path());
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(qt.startProgram(QString::fromStdString(game)));
    // A call that waited for the script would take at least its 2 seconds, so the 1.5 second limit
    // tells the two apart and still leaves room for a slow start.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500)) << "the editor does not wait";
    // Waits at most 200 * 50 ms = 10 seconds for the script's file and stops as soon as it
    // appears.
    for (int i = 0; i < 200 && !std::filesystem::exists(folder.file("ran")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readBytes(folder.file("ran")), "started\n");
    EXPECT_FALSE(qt.startProgram(QString::fromStdString(folder.file("missing.exe"))));
}

TEST_F(Toolbar, AboutTellsWhatTheProgramIs)
{
    start();
    platform.answerMessage(MessageAnswer::ok);
    // Triggered through the menu action, so the link between the menu item and its command is
    // tested too.
    form->menuItem("APropos")->trigger();
    EXPECT_TRUE(platform.messages().back().startsWith("Tolvek Editor 0.1.0"));
    EXPECT_EQ(platform.calls().back().buttons, 64);
}

} // namespace
