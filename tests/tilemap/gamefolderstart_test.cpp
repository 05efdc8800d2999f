// brannicoskaro's start on a folder without the game's data, in English.
#include "mapstarttexts.h"
#include "scriptedplatform.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Scripts a whole start: the folder picked is empty and the program folder "bin" holds nothing to
// copy from, so making a game folder must fail and lead back to the question.
TEST(MapEditorGameFolder, AFolderWithoutTheDataIsOfferedToBeMadeOneInEnglish)
{
    TempFolder place;
    // Keeps native settings, where they are files, inside the temporary folder; it has to come
    // before code that creates a QSettings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(place.file("settings")));
    fs::create_directories(place.file("bin"));
    fs::create_directories(place.file("game"));

    ScriptedPlatform platform("BrannicOskaro", "");
    platform.answerFolder(QString::fromStdString(place.file("game")));
    // Choice 0 is "Make a game folder". Its failure is shown and acknowledged, then the question
    // returns and 2, "Quit", ends the search with no folder.
    platform.answerChoice(0);
    platform.answerMessage(platform::MessageAnswer::ok);
    platform.answerChoice(2);
    EXPECT_EQ(platform::findGameFolder({}, mapEditorGameFolderRule(place.file("bin")), platform), std::nullopt);

    const auto choices = platform.callsOf(ScriptedPlatform::Kind::choice);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].prompt.toStdString(), "The folder \"" + place.file("game") + "\" holds no game data. Do you want to make it a "
        "game folder with the starter data (the palette defaut.bmp, the textures and a sample project), or choose another folder?");
    EXPECT_EQ(choices[0].choices, (QStringList{"Make a game folder", "Choose another folder", "Quit"}));
    EXPECT_EQ(platform.messages()[1].toStdString(),
        "Cannot make the game folder: there is no starter data beside the program “" + place.file("bin") + "”.");
    // A failed attempt must leave nothing half made in the chosen folder.
    EXPECT_TRUE(fs::is_empty(place.file("game")));
}

} // namespace
