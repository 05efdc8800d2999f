/*
 * Checks how platform::findGameFolder settles on a folder, using a temporary tree of folders,
 * settings kept inside that tree and scripted answers in place of dialogs. Each call of the
 * fixture's find stands for one start of the program, and one start affects the next through the
 * folders and the settings. A second find without a given folder therefore shows what was kept.
 * Answers must be queued before the call, in the order of the questions, since a question without
 * one fails the test.
 */
#include "gamefolder.h"

#include "scriptedplatform.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

class GameFolder : public ::testing::Test {
protected:
    GameFolder()
    {
        // The own folder starts without the data, so it is passed over unless a test adds
        // data/editor to it.
        for (const char* name : {"own/", "game/data/editor", "other/data/editor", "empty"})
            fs::create_directories(place.file(name));
        // The starter data beside the program's own folder, as the build lays it out.
        fs::create_directories(place.file("starter-data/data/editor"));
        writeBytes(place.file("starter-data/data/editor/p0.bmp"), "texture");
        writeBytes(place.file("starter-data/defaut.bmp"), "palette");
        // Sends the settings into the temporary tree, so each test starts with none and the user's
        // own stay untouched.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(place.file("settings")));
    }

    // An empty argument stands for a start without --game.
    std::optional<std::string> find(const std::string& given = {})
    {
        platform::StartOptions options;
        options.gameFolder = given;
        return platform::findGameFolder(options, rule, scripted);
    }

    // The constructor names the settings folder without creating it, so its existence shows that
    // something was stored.
    bool settingsWritten() const { return fs::exists(place.file("settings")); }

    // The question for a folder without the data, and its answers.
    static constexpr int make = 0, chooseAnother = 1, quit = 2;

    // Lists folders as well as files, by relative path, so two trees can be compared. Sorting is
    // needed because the iterator gives no fixed order.
    std::vector<std::string> filesBelow(const std::string& folder) const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            files.push_back(entry.path().lexically_relative(folder).string());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Must stay declared before the rule, whose initialiser calls it: members are initialised in
    // order of declaration.
    TempFolder place;
    platform::GameFolderRule rule{"test-program", place.file("own"), "data/editor/", "Choose", "No %1", "Empty %1",
        {"Make", "Another", "Quit"}, [](const core::GameFolderFault& fault) { return QString::fromStdString("Cannot " + fault.error.path); }};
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
    fs::create_directories(place.file("own/data/editor"));
    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so it is put back before the checks, which
    // may end the test. From here the path given comes out as the game folder.
    fs::current_path(place.path());
    const auto found = find("./other/../game/");
    fs::current_path(before);
    EXPECT_EQ(found, place.file("game"));
    // With its data the own folder would win again and hide what was kept.
    fs::remove_all(place.file("own/data"));
    EXPECT_EQ(find(), place.file("game")) << "the last one used";
}

TEST_F(GameFolder, AGivenFolderThatDoesNotExistIsToldAndKeptNowhere)
{
    scripted.answerMessage(platform::MessageAnswer::ok);
    EXPECT_EQ(find(place.file("absent")), std::nullopt);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0], QString::fromStdString("No " + place.file("absent")));
    EXPECT_FALSE(settingsWritten());
}

TEST_F(GameFolder, WithoutAnyItAsksAndKeepsTheAnswer)
{
    scripted.answerFolder(QString::fromStdString(place.file("game")));
    EXPECT_EQ(find(), place.file("game"));
    ASSERT_EQ(scripted.callsOf(ScriptedPlatform::Kind::chooseFolder).size(), 1u);
    EXPECT_EQ(scripted.calls()[0].title, "Choose");
    // No answer is queued for this start, so asking again would fail the test.
    EXPECT_EQ(find(), place.file("game")) << "asked once";
}

TEST_F(GameFolder, ALastFolderRemovedSinceIsAskedForAgain)
{
    EXPECT_EQ(find(place.file("other")), place.file("other"));
    // The folder was kept by the start above, so the next one meets a stored path that no longer
    // exists.
    fs::remove_all(place.file("other"));
    scripted.answerFolder(QString::fromStdString(place.file("game")));
    EXPECT_EQ(find(), place.file("game"));
}

TEST_F(GameFolder, ACancelledQuestionEndsWithNothingWritten)
{
    scripted.answerFolder(std::nullopt);
    EXPECT_EQ(find(), std::nullopt);
    EXPECT_FALSE(settingsWritten());
}

// A folder without the game's data is offered to be made a game folder with the starter
// data, whether it comes from the folder dialog, from --game or from the last start.
TEST_F(GameFolder, AFolderWithoutTheDataIsMadeAGameFolder)
{
    // How the folder comes, and the folder then made a game folder.
    struct Way {
        const char* name;
        std::function<void()> prepare;
        std::string given;
        std::string folder;
    };
    const std::vector<Way> ways = {
        {"the folder dialog", [&] { scripted.answerFolder(QString::fromStdString(place.file("empty"))); }, "", place.file("empty")},
        {"--game", [] {}, place.file("empty"), place.file("empty")},
        {"the last start", [&] {
             // A first start stores the folder as the last one used. Removing its data afterwards
             // leaves a stored folder that exists but is not a game folder.
             EXPECT_EQ(find(place.file("game")), place.file("game"));
             fs::remove_all(place.file("game/data"));
         }, "", place.file("game")},
    };
    for (const auto& [way, prepare, given, folder] : ways) {
        // Runs before the choice is queued, because the folder dialog comes before the question
        // about the folder it returned.
        prepare();
        scripted.answerChoice(make);
        EXPECT_EQ(find(given), folder) << way;
        ASSERT_FALSE(scripted.messages().empty()) << way;
        EXPECT_EQ(scripted.messages().back(), QString::fromStdString("Empty " + folder)) << way;
        EXPECT_EQ(scripted.callsOf(ScriptedPlatform::Kind::choice).back().choices, (QStringList{"Make", "Another", "Quit"}));
        EXPECT_EQ(filesBelow(folder), filesBelow(place.file("starter-data"))) << way;
        EXPECT_EQ(find(), folder) << way << ": kept for the next start, and asked no more";
        // The first two ways both fill this folder, so it is emptied again for the next round.
        fs::remove_all(place.file("empty"));
        fs::create_directory(place.file("empty"));
    }
    EXPECT_TRUE(scripted.allAnswersUsed());
}

TEST_F(GameFolder, AnotherFolderCanBeChosenOrTheStartGivenUp)
{
    scripted.answerChoice(chooseAnother);
    scripted.answerFolder(QString::fromStdString(place.file("other")));
    EXPECT_EQ(find(place.file("empty")), place.file("other"));
    EXPECT_EQ(scripted.calls().back().title, "Choose");
    EXPECT_TRUE(filesBelow(place.file("empty")).empty());
    EXPECT_EQ(find(), place.file("other")) << "the one chosen is kept";

    // The kept folder still exists but has lost its data, so both starts below put the question
    // about it.
    fs::remove_all(place.file("other/data"));
    scripted.answerChoice(chooseAnother);
    scripted.answerFolder(std::nullopt);
    EXPECT_EQ(find(), std::nullopt) << "a cancelled folder dialog";
    scripted.answerChoice(quit);
    EXPECT_EQ(find(), std::nullopt);
    EXPECT_TRUE(filesBelow(place.file("other")).empty()) << "nothing is written when the start is given up";
}

TEST_F(GameFolder, AFolderThatCannotBeMadeIsToldAndAskedAgain)
{
    // The starter data has a file of the same name, so making the game folder here runs into a
    // file of the user's.
    writeBytes(place.file("empty/defaut.bmp"), "mine");
    scripted.answerChoice(make);
    scripted.answerMessage(platform::MessageAnswer::ok);
    scripted.answerChoice(quit);
    EXPECT_EQ(find(place.file("empty")), std::nullopt);
    // The three are the question, the warning about the file in the way, and the question put
    // again.
    ASSERT_EQ(scripted.messages().size(), 3u);
    EXPECT_EQ(scripted.messages()[1], QString::fromStdString("Cannot " + place.file("empty/defaut.bmp")));
    EXPECT_EQ(scripted.callsOf(ScriptedPlatform::Kind::messageBox)[0].buttons, int(platform::MessageButtons::okWarning));
    // Nothing of the starter data may remain after the failure, not even the folders, and the
    // user's file keeps its bytes.
    EXPECT_EQ(filesBelow(place.file("empty")), std::vector<std::string>{"defaut.bmp"});
    EXPECT_EQ(readBytes(place.file("empty/defaut.bmp")), "mine");
    EXPECT_FALSE(settingsWritten());
}

} // namespace
