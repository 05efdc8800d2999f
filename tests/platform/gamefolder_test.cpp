/*
 * Checks which folder findGameFolder settles on: one given at the start, the program's own, the
 * last one used or one the user picks. A test prepares folders and scripted answers, calls find()
 * and looks at the result, at what the platform was asked and at whether settings were written.
 */
#include "gamefolder.h"

#include "scriptedplatform.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class GameFolder : public ::testing::Test {
protected:
    GameFolder()
    {
        for (const char* name : {"own", "game", "other"})
            fs::create_directory(place.file(name));
        // Keeps the user's real settings out of the test. Qt applies the path only to QSettings
        // objects made later, so this comes first. The folder is not created here, which lets
        // settingsWritten() take its existence as the sign of a write.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(place.file("settings")));
    }

    std::optional<std::string> find(const std::string& given = {})
    {
        platform::StartOptions options;
        options.gameFolder = given;
        return platform::findGameFolder(options, rule, scripted);
    }

    bool settingsWritten() const { return fs::exists(place.file("settings")); }

    // Has to stay above rule, whose second value is made from it, as members are initialised in
    // the order of their declaration.
    TempFolder place;
    platform::GameFolderRule rule{"test-program", place.file("own"), "data/editor/", "Choose", "No %1"};
    ScriptedPlatform scripted{"Test", ""};
};

TEST_F(GameFolder, TheOwnFolderWithTheDataWinsOverTheLastOneAndWritesNothing)
{
    fs::create_directories(place.file("own/data/editor"));
    EXPECT_EQ(find(), place.file("own"));
    EXPECT_FALSE(settingsWritten());
}

TEST_F(GameFolder, AGivenFolderIsMadePlainAndKeptForTheNextStart)
{
    // The given folder wins although the own one has its data. That data is removed before the
    // second start, so only the kept folder is left to find.
    fs::create_directories(place.file("own/data/editor"));
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is put back before the checks.
    fs::current_path(place.path());
    const auto found = find("./other/../game/");
    fs::current_path(before);
    EXPECT_EQ(found, place.file("game"));
    fs::remove_all(place.file("own/data"));
    EXPECT_EQ(find(), place.file("game")) << "the last one used";
}

TEST_F(GameFolder, AGivenFolderThatDoesNotExistIsToldAndKeptNowhere)
{
    // The answer has to be scripted before find() shows its message, whose %1 is replaced by the
    // path.
    scripted.answerMessage(platform::MessageAnswer::ok);
    EXPECT_EQ(find(place.file("absent")), std::nullopt);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0], QString::fromStdString("No " + place.file("absent")));
    EXPECT_FALSE(settingsWritten());
}

TEST_F(GameFolder, WithoutAnyItAsksAndKeepsTheAnswer)
{
    // Only one answer is scripted, so the second find() has to get the folder from the settings.
    scripted.answerFolder(QString::fromStdString(place.file("game")));
    EXPECT_EQ(find(), place.file("game"));
    ASSERT_EQ(scripted.callsOf(ScriptedPlatform::Kind::chooseFolder).size(), 1u);
    EXPECT_EQ(scripted.calls()[0].title, "Choose");
    EXPECT_EQ(find(), place.file("game")) << "asked once";
}

TEST_F(GameFolder, ALastFolderRemovedSinceIsAskedForAgain)
{
    EXPECT_EQ(find(place.file("other")), place.file("other"));
    // The folder was kept by the first start, so the second meets a setting that points nowhere
    // and has to ask.
    fs::remove(place.file("other"));
    scripted.answerFolder(QString::fromStdString(place.file("game")));
    EXPECT_EQ(find(), place.file("game"));
}

TEST_F(GameFolder, ACancelledQuestionEndsWithNothingWritten)
{
    scripted.answerFolder(std::nullopt);
    EXPECT_EQ(find(), std::nullopt);
    EXPECT_FALSE(settingsWritten());
}

} // namespace
