// Saves killed at random moments, as kill -9 or a crash would stop them: the next save
// into the folder must find every file whole, all old or all new, and nothing else.
#include "bmp.h"
#include "filereplacement.h"
#include "fileio.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A tileset sheet of 512 by 352 pixels holds 16 columns and 11 rows of 32-pixel tiles, and 16 * 11
// gives 176.
constexpr int textureCount = 176;

// Fills each tile with one flat colour drawn from the seed. The same seed gives the same sheet
// again, while another seed gives other colours, so textures cut from two sheets can be told apart
// by their bytes.
std::string tilesetOf(std::uint32_t seed)
{
    core::Picture sheet = core::makePicture(512, 352);
    std::mt19937 colours(seed);
    for (int tile = 0; tile < textureCount; ++tile) {
        // The top byte stays at FF and only the low 24 bits vary.
        const std::uint32_t colour = 0xFF000000u | (colours() & 0xFFFFFFu);
        // Tile 17, for example, falls in column 17 % 16 = 1 and row 17 / 16 = 1, so its pixels
        // start at (32, 32).
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                sheet.setPixel(32 * (tile % 16) + x, 32 * (tile / 16) + y, colour);
    }
    return core::encodeBmp(sheet);
}

// Starts `tolvek-cli cut tileset folder`, its output dropped.
pid_t startCut(const std::string& tileset, const std::string& folder)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The argument array takes pointers to writable characters, so the strings are copied into
    // locals, which must live until the spawn call has returned.
    std::string program = CLI_PROGRAM;
    std::string command = "cut";
    std::string tilesetArgument = tileset;
    std::string folderArgument = folder;
    char* arguments[] = {program.data(), command.data(), tilesetArgument.data(), folderArgument.data(), nullptr};
    pid_t child = -1;
    // A failed spawn is reported as -1, whatever was left in the variable.
    if (::posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Gives the raw wait status, not the exit code: a plain exit with 0 is 0, and other endings are
// read with the W macros. Waiting also makes sure the child is gone before its folder is examined.
int waitFor(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Reads p0.bmp to p175.bmp in the order of their numbers, so two results compare texture by
// texture and a single differing byte makes them unequal.
std::vector<std::string> texturesIn(const std::string& folder)
{
    std::vector<std::string> textures;
    for (int n = 0; n < textureCount; ++n)
        textures.push_back(readBytes(folder + "/p" + std::to_string(n) + ".bmp"));
    return textures;
}

// Looks for names that begin with a dot, in the folder itself and not below it.
std::vector<std::string> hiddenFilesIn(const std::string& folder)
{
    std::vector<std::string> hidden;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().front() == '.')
            hidden.push_back(entry.path().filename().string());
    return hidden;
}

// Each round starts a cut of the set that is not in place, kills it after a random delay, runs the
// recovery and compares the folder with both whole sets.
TEST(KilledCut, LeavesTheTexturesAllOldOrAllNew)
{
    TempFolder folder;
    const std::string tilesets[] = {folder.file("a.bmp"), folder.file("b.bmp")};
    writeBytes(tilesets[0], tilesetOf(1));
    writeBytes(tilesets[1], tilesetOf(2));
    std::vector<std::string> sets[2];
    // The reference sets come from uninterrupted cuts by the same program, so later comparisons
    // are with the exact bytes it writes.
    for (int set = 0; set < 2; ++set) {
        const std::string reference = folder.file("reference" + std::to_string(set));
        ASSERT_EQ(waitFor(startCut(tilesets[set], reference)), 0);
        sets[set] = texturesIn(reference);
    }
    const std::string textures = folder.file("textures");
    const auto started = Clock::now();
    // This cut puts set 0 in place for the first round, and its duration gives the scale for the
    // delays.
    ASSERT_EQ(waitFor(startCut(tilesets[0], textures)), 0);
    const auto cutTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    // The range runs a quarter past the measured time, so kills can also fall after the end of a
    // cut: 80000 µs measured gives delays up to 100000 µs.
    std::uniform_int_distribution<long> delay(0, cutTime.count() * 5 / 4);
    int current = 0;
    int replaced = 0;
    int interrupted = 0;
    constexpr int kills = 40;
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t cut = startCut(tilesets[1 - current], textures);
        // Passing -1 to kill would signal every process the user may signal, so a failed start has
        // to end the test here.
        ASSERT_GT(cut, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(cut, SIGKILL);
        waitFor(cut);
        // Counted before the recovery, because after it no hidden file may remain to be seen.
        interrupted += !hiddenFilesIn(textures).empty();

        EXPECT_FALSE(core::recoverInterruptedSaves(textures));
        const auto found = texturesIn(textures);
        ASSERT_TRUE(found == sets[0] || found == sets[1])
            << "kill " << kill << " (seed " << seed << "): " << std::count(found.begin(), found.end(), std::string())
            << " textures empty or missing; the others a mix of both sets";
        ASSERT_EQ(hiddenFilesIn(textures), std::vector<std::string>{}) << "kill " << kill << " (seed " << seed << ")";
        // The set found becomes the current one, so the next cut brings the other set and its
        // success can be told from no change.
        const int now = found == sets[0] ? 0 : 1;
        replaced += now != current;
        current = now;
    }
    std::printf("%d kills within %lld µs of the start of a cut of %lld µs: %d left files of their own to clear, %d "
                "replaced every texture, %d none\n",
        kills, static_cast<long long>(cutTime.count() * 5 / 4), static_cast<long long>(cutTime.count()), interrupted,
        replaced, kills - replaced);
}

// Ctrl+C stops a cut where it is: it puts the old textures back at once, leaving nothing
// for the next cut to clear, and ends with the status of an interrupted command.
TEST(InterruptedCut, PutsTheFolderBackAndExits130)
{
    TempFolder folder;
    const std::string tilesets[] = {folder.file("a.bmp"), folder.file("b.bmp")};
    writeBytes(tilesets[0], tilesetOf(3));
    writeBytes(tilesets[1], tilesetOf(4));
    // The new set is cut in a folder of its own to learn its bytes, while the old set is read from
    // the working folder once its first cut is done.
    ASSERT_EQ(waitFor(startCut(tilesets[1], folder.file("new"))), 0);
    const std::vector<std::string> newSet = texturesIn(folder.file("new"));
    const std::string textures = folder.file("textures");
    const auto started = Clock::now();
    ASSERT_EQ(waitFor(startCut(tilesets[0], textures)), 0);
    const auto cutTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    const std::vector<std::string> oldSet = texturesIn(textures);

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    // The delay starts at an eighth of the cut time, 10000 µs for a cut of 80000 µs, which leaves
    // the program some time to start before the signal.
    std::uniform_int_distribution<long> delay(cutTime.count() / 8, cutTime.count());
    int stopped = 0;
    for (int interrupt = 0; interrupt < 20; ++interrupt) {
        const pid_t cut = startCut(tilesets[1], textures);
        ASSERT_GT(cut, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(cut, SIGINT);
        const int status = waitFor(cut);
        const std::string at = "interrupt " + std::to_string(interrupt) + " (seed " + std::to_string(seed) + ")";
        // No recovery is called before this check: the interrupted program must have cleared its
        // own files.
        ASSERT_EQ(hiddenFilesIn(textures), std::vector<std::string>{}) << at;
        const auto found = texturesIn(textures);
        const bool old = found == oldSet;
        ASSERT_TRUE(old || found == newSet) << at;
        // Before the program is ready the signal ends it; after the cut is whole, its
        // textures stay.
        if (WIFSIGNALED(status))
            ASSERT_TRUE(WTERMSIG(status) == SIGINT && old) << at;
        else
            ASSERT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 130 || (WEXITSTATUS(status) == 0 && !old))) << at;
        // Counts just the interrupts the program handled itself, with exit status 130 and the old
        // set in place.
        stopped += WIFEXITED(status) && WEXITSTATUS(status) == 130 && old;
        // A cut that finished before the signal has left the new set, so the old one is cut again,
        // as every round must start from it.
        if (!old)
            ASSERT_EQ(waitFor(startCut(tilesets[0], textures)), 0);
    }
    // Without this the test could pass with every signal arriving too early or too late.
    EXPECT_GT(stopped, 0) << "seed " << seed << ": no interrupt stopped a cut";
}

// A forked child saves the same file over and over until it is killed, so the kill can land at any
// point of a save.
TEST(KilledSave, LeavesTheFileWholeAndNothingElse)
{
    TempFolder folder;
    const std::string path = folder.file("t.map");
    // The contents differ in letter and in length, 4 MiB against 3 MiB, so a shortened or mixed
    // file equals neither.
    const std::string contents[] = {std::string(4 << 20, 'a'), std::string(3 << 20, 'b')};
    writeBytes(path, contents[0]);
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, 30000);
    for (int kill = 0; kill < 30; ++kill) {
        const pid_t saver = ::fork();
        if (saver == 0) {
            // Counting from 1 makes the first save write the second contents, unlike those already
            // in the file. The loop has no end, so the child does not return into the test
            // runner's code.
            for (int save = 1;; ++save)
                core::writeFileAtomically(path, contents[save % 2]);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(saver, SIGKILL);
        waitFor(saver);

        const std::string found = readBytes(path);
        ASSERT_TRUE(found == contents[0] || found == contents[1]) << "kill " << kill << " (seed " << seed << ")";
        EXPECT_FALSE(core::recoverInterruptedSaves(folder.path()));
        ASSERT_EQ(hiddenFilesIn(folder.path()), std::vector<std::string>{}) << "kill " << kill << " (seed " << seed << ")";
    }
}

} // namespace
