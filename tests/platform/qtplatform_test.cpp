#include "qtplatform.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

TEST(QtPlatform, StartsAProgramInTheGameFolder)
{
    TempFolder game;
    const std::string program = game.file("game.sh");
    writeBytes(program, "#!/bin/sh\npwd > where.txt.part && mv where.txt.part where.txt\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    platform::QtPlatform platform("Test", {});
    platform.setProgramFolder(game.path());
    ASSERT_TRUE(platform.startProgram(QString::fromStdString(program)));
    for (int wait = 0; wait < 500 && !std::filesystem::exists(game.file("where.txt")); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readBytes(game.file("where.txt")), std::filesystem::canonical(game.path()).string() + "\n");
}

} // namespace
