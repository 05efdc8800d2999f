/*
 * Checks how command-line arguments become start options, and what is printed and returned for
 * those that end the start. Tables pair arguments with the options expected of readStartOptions;
 * the last test passes its result on to answerStartOptions.
 */
#include "startoptions.h"

#include <gtest/gtest.h>

namespace {

using platform::readStartOptions;
using Action = platform::StartOptions::Action;
using Fault = platform::StartOptions::Fault;

TEST(StartOptions, ReadsTheGameFolderAndTheFile)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string gameFolder;
        std::string file;
    };
    // The folder may be its own argument or follow an equals sign, before or after the file. After
    // "--" a leading dash no longer marks an option, and a lone "-" is a file name.
    const Case cases[] = {
        {{}, "", ""},
        {{"a.map"}, "", "a.map"},
        {{"--game", "/g", "a.map"}, "/g", "a.map"},
        {{"a.map", "--game=/g"}, "/g", "a.map"},
        {{"--", "-odd.map"}, "", "-odd.map"},
        {{"-"}, "", "-"},
    };
    for (const Case& c : cases) {
        const auto options = readStartOptions(c.arguments);
        EXPECT_EQ(options.action, Action::run) << c.file;
        EXPECT_EQ(options.gameFolder, c.gameFolder);
        EXPECT_EQ(options.file, c.file);
    }
}

TEST(StartOptions, HelpAndVersionWinOverEverythingBeforeTheEndOfOptions)
{
    // An unknown option and a second file come first, each a fault by itself, yet help still wins.
    EXPECT_EQ(readStartOptions({"--bogus", "x", "y", "--help"}).action, Action::help);
    EXPECT_EQ(readStartOptions({"-h"}).action, Action::help);
    // "--version" stands where the folder of "--game" would be and is still read as an option.
    EXPECT_EQ(readStartOptions({"--game", "--version"}).action, Action::version);
    EXPECT_EQ(readStartOptions({"--", "--help"}).file, "--help");
}

TEST(StartOptions, RefusesWhatItDoesNotKnow)
{
    struct Case {
        std::vector<std::string> arguments;
        Fault fault;
        std::string argument;
    };
    // The fault keeps the argument as typed, so "--game=" retains its equals sign; of two files,
    // the second is blamed.
    const Case cases[] = {
        {{"--games", "/g"}, Fault::unknownOption, "--games"},
        {{"-x"}, Fault::unknownOption, "-x"},
        {{"--game"}, Fault::missingFolder, "--game"},
        {{"--game", ""}, Fault::missingFolder, "--game"},
        {{"--game="}, Fault::missingFolder, "--game="},
        {{"a.map", "b.map"}, Fault::secondFile, "b.map"},
    };
    for (const Case& c : cases) {
        const auto options = readStartOptions(c.arguments);
        EXPECT_EQ(options.action, Action::refuse) << c.argument;
        EXPECT_EQ(options.fault, c.fault) << c.argument;
        EXPECT_EQ(options.faultArgument, c.argument);
    }
}

TEST(StartOptions, AnswersOnTheRightStreamWithTheRightStatus)
{
    // The argument at fault replaces %1, so "second %1" becomes "second b" below, followed by the
    // closing hint.
    const platform::StartTexts texts{"HELP\n", "V 1\n", "unknown %1", "folder %1", "second %1", "try\n"};
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(platform::answerStartOptions(readStartOptions({"--version"}), texts), 0);
    EXPECT_EQ(platform::answerStartOptions(readStartOptions({"a", "b"}), texts), 2);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "V 1\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "second b\ntry\n");
}

} // namespace
