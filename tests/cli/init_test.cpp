/*
 * Runs initCommand against a made-up installation in a temporary folder and checks which files
 * appear, stay or go. drawStarterData() lays out three small files under a chosen folder, init()
 * runs the command as if the program lay in bin/, and filesBelow() lists the result for
 * comparison. The tests rely on an init that either copies the whole starter data or leaves the
 * target as it found it.
 */
#include "commands.h"
#include "starterdata.h"

#include "restricted.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A program folder bin/ with starter data where the build lays it out or where the
// suite is installed.
class Init : public ::testing::Test {
protected:
    // Starter data is left out, so that a test decides where it lies, or that there is none.
    Init() { fs::create_directory(place.file("bin")); }

    // Also plays a user's own folder with the same file names; `mark` then tells the user's
    // contents from the starter's.
    void drawStarterData(const std::string& folder, const std::string& mark = "")
    {
        fs::create_directories(place.file(folder + "/data/parole"));
        writeBytes(place.file(folder + "/defaut.bmp"), "palette" + mark);
        writeBytes(place.file(folder + "/data/maison1.map"), "terrain" + mark);
        writeBytes(place.file(folder + "/data/parole/a.txt"), "dialogue" + mark);
    }

    int init(std::vector<std::string> arguments)
    {
        ::testing::internal::CaptureStderr();
        const int status = initCommand(arguments, place.file("bin"));
        err = ::testing::internal::GetCapturedStderr();
        return status;
    }

    // Gives files and folders alike, relative to `folder`, which is a full path here. Directory
    // iteration has no fixed order, so the list is sorted before it is compared.
    std::vector<std::string> filesBelow(const std::string& folder) const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            files.push_back(entry.path().lexically_relative(folder).string());
        std::sort(files.begin(), files.end());
        return files;
    }

    TempFolder place;
    std::string err;
};

// The order of the steps matters: the installed data is found while it is alone, and then gives
// way once the build's exists beside it.
TEST_F(Init, FindsTheStarterDataBesideTheBuildFirstThenWhereItIsInstalled)
{
    EXPECT_EQ(core::starterDataFolder(place.file("bin")), std::nullopt);
    drawStarterData("share/tolvek/starter-data");
    EXPECT_EQ(core::starterDataFolder(place.file("bin")), place.file("share/tolvek/starter-data"));
    drawStarterData("starter-data");
    EXPECT_EQ(core::starterDataFolder(place.file("bin")), place.file("starter-data"));
}

TEST_F(Init, CopiesTheStarterDataIntoANewOrAnUnrelatedFolder)
{
    drawStarterData("starter-data");
    fs::create_directory(place.file("game"));
    writeBytes(place.file("game/notes.txt"), "mine");
    // The slash at the end must not change where the files go.
    ASSERT_EQ(init({place.file("game/")}), 0) << err;
    EXPECT_EQ(readBytes(place.file("game/data/parole/a.txt")), "dialogue");
    EXPECT_EQ(readBytes(place.file("game/defaut.bmp")), "palette");
    EXPECT_EQ(readBytes(place.file("game/notes.txt")), "mine");
    // Neither new/ nor new/game exists, so init has to make the parent too. The comparison covers
    // names and not contents.
    ASSERT_EQ(init({place.file("new/game")}), 0) << err;
    EXPECT_EQ(filesBelow(place.file("new/game")), filesBelow(place.file("starter-data")));
}

TEST_F(Init, WritesNothingWhenAnyStarterFileOrFolderIsThere)
{
    drawStarterData("starter-data");
    drawStarterData("kept", " of the user");
    // One of the three starter files is left, so a single clash has to stop the copy. The two
    // removed here must not come back.
    fs::remove(place.file("kept/defaut.bmp"));
    fs::remove(place.file("kept/data/parole/a.txt"));
    ASSERT_EQ(init({place.file("kept")}), 1);
    EXPECT_NE(err.find("kept/data/maison1.map is there already"), std::string::npos) << err;
    EXPECT_EQ(filesBelow(place.file("kept")), (std::vector<std::string>{"data", "data/maison1.map", "data/parole"}));
    EXPECT_EQ(readBytes(place.file("kept/data/maison1.map")), "terrain of the user");

    fs::create_directory(place.file("odd"));
    // The clash can also be of kind: a plain file where the starter data has a folder.
    writeBytes(place.file("odd/data"), "a file where a folder goes");
    ASSERT_EQ(init({place.file("odd")}), 1);
    EXPECT_NE(err.find("odd/data is there already and is not a folder"), std::string::npos) << err;
    EXPECT_EQ(filesBelow(place.file("odd")), std::vector<std::string>{"data"});
}

TEST_F(Init, ACopyThatFailsMidwayTakesBackWhatItWrote)
{
    drawStarterData("starter-data");
    // The one file above the limit of 1024 bytes set below; the others are a few bytes long and
    // can be written before or after it.
    writeBytes(place.file("starter-data/data/parole/long.txt"), std::string(4096, 'x'));
    fs::create_directory(place.file("game"));
    writeBytes(place.file("game/notes.txt"), "mine");
    // Files may grow to 1 KB only, as on a disk that fills up.
    for (const char* folder : {"game", "new/game"})
        EXPECT_EQ(runRestricted([&] { return initCommand({place.file(folder)}, place.file("bin")); }, false, 1024), 1) << folder;
    // A folder that was there before stays with what it held, while folders made on the way, new/
    // included, are removed.
    EXPECT_EQ(filesBelow(place.file("game")), std::vector<std::string>{"notes.txt"});
    EXPECT_FALSE(fs::exists(place.file("new"))) << "the folders made are taken back too";
}

TEST_F(Init, SaysWhatIsWrong)
{
    // No starter data was drawn in this test, which gives status 1; a wrong number of arguments
    // gives 2.
    EXPECT_EQ(init({place.file("game")}), 1);
    EXPECT_NE(err.find("no starter data beside " + place.file("bin")), std::string::npos) << err;
    EXPECT_EQ(init({}), 2);
    EXPECT_NE(err.find("init takes the folder to make"), std::string::npos) << err;
    EXPECT_EQ(init({"a", "b"}), 2);
    EXPECT_FALSE(fs::exists(place.file("game")));
}

} // namespace
