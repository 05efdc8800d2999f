/*
 * Runs the Qt platform against a real shell script and real message boxes, with code pressing the
 * buttons. The call that shows a box returns only once it is closed, so a test must queue its
 * answer with whenShown before that call.
 */
#include "qtplatform.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <functional>
#include <filesystem>
#include <thread>

namespace {

TEST(QtPlatform, StartsAProgramInTheGameFolder)
{
    TempFolder game;
    const std::string program = game.file("game.sh");
    // The script renames its finished output, so where.txt never exists half written and the wait
    // below can stop as soon as it appears.
    writeBytes(program, "#!/bin/sh\npwd > where.txt.part && mv where.txt.part where.txt\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    platform::QtPlatform platform("Test", {});
    platform.setProgramFolder(game.path());
    ASSERT_TRUE(platform.startProgram(QString::fromStdString(program)));
    // Gives the script up to 500 × 10 ms, about five seconds.
    for (int wait = 0; wait < 500 && !std::filesystem::exists(game.file("where.txt")); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The temporary folder may be reached through a symbolic link, so its path is resolved before
    // comparing.
    EXPECT_EQ(readBytes(game.file("where.txt")), std::filesystem::canonical(game.path()).string() + "\n");
}

// Does `answer` to the message box as soon as it is shown.
void whenShown(std::function<void(QMessageBox&)> answer)
{
    // The timer fires only when an event loop runs, which here is the box's own.
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        answer(*box);
    });
}

void clickButton(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text() == text)
            return button->click();
    ADD_FAILURE() << "no button " << text.toStdString();
}

TEST(QtPlatform, AChoiceGivesTheButtonClickedAndClosingItTheLast)
{
    platform::QtPlatform platform("Test", {});
    const QStringList choices = {"&Récupérer", "&Supprimer", "&Plus tard"};
    whenShown([](QMessageBox& box) { clickButton(box, "&Supprimer"); });
    EXPECT_EQ(platform.choice("Quoi ?", choices, {}), 1);
    // Closing without a click counts as the last of the three choices, index 2.
    whenShown([](QMessageBox& box) { box.reject(); });
    EXPECT_EQ(platform.choice("Quoi ?", choices, {}), 2);
    whenShown([](QMessageBox& box) { box.reject(); });
    EXPECT_EQ(platform.messageBox("Vraiment ?", platform::MessageButtons::yesNo, {}), platform::MessageAnswer::no);
}

} // namespace
