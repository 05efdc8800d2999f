/*
 * Replaces three files as one operation and checks that either all of them change or all stay as
 * they were. The fixture sets up two folders and takes a snapshot of them, which later snapshots
 * are compared with. The tests first count the links and renames of a successful run, then make
 * each of them fail or kill the process there. The last tests cover a replacement that cannot be
 * undone and one whose process is still running.
 */
#include "filereplacement.h"

#include "filecallfaults.h"
#include "fileio.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Call = FileCallFaults::Call;

// Three textures replaced together: p0.bmp, p1.bmp, a symbolic link into another
// folder, and p2.bmp, which is new. Every case runs with the file system's unnamed
// files and with named hidden files.
class FileReplacement : public ::testing::TestWithParam<bool> {
protected:
    FileReplacement()
    {
        if (!GetParam())
            calls.withoutUnnamedFiles();
        fs::create_directory(folder.file("textures"));
        fs::create_directory(folder.file("elsewhere"));
        // The link's target is relative to the textures folder and does not exist until
        // putOldTextures writes it. The snapshot comes last, so that it holds the complete
        // starting state.
        fs::create_symlink("../elsewhere/p1.bmp", texture(1));
        putOldTextures();
        before = snapshot();
    }

    std::string texture(int number) const { return folder.file("textures/p" + std::to_string(number) + ".bmp"); }

    // Puts back the contents but not the link: p1.bmp is written through its real path, so a
    // replacement that had turned the link into a file would still show in the snapshot. Removing
    // p2.bmp does nothing if it is absent.
    void putOldTextures()
    {
        writeBytes(texture(0), "old 0");
        writeBytes(folder.file("elsewhere/p1.bmp"), "old 1");
        fs::remove(texture(2));
    }

    // The tests of single calls rely on this order: p0.bmp is renamed before p1.bmp.
    std::vector<core::FileContent> newTextures() const
    {
        return {{texture(0), "new 0"}, {texture(1), "new 1"}, {texture(2), "new 2"}};
    }

    // Every entry of both folders: a file's bytes, a link's target.
    std::map<std::string, std::string> snapshot() const
    {
        // Hidden names are included, so comparing snapshots also proves that no temporary file or
        // record is left in either folder.
        std::map<std::string, std::string> entries;
        for (const char* name : {"textures", "elsewhere"})
            for (const auto& entry : fs::directory_iterator(folder.file(name))) {
                const std::string path = entry.path().string();
                // The link is tested for first, because is_directory and reading would both follow
                // it to its target.
                entries[path] = entry.is_symlink() ? "link to " + fs::read_symlink(path).string()
                    : entry.is_directory()         ? "(folder)"
                                                   : readBytes(path);
            }
        return entries;
    }

    std::map<std::string, std::string> allNew() const
    {
        // The entry of the link stays as it was; only the file it points to changes.
        auto entries = before;
        entries[texture(0)] = "new 0";
        entries[folder.file("elsewhere/p1.bmp")] = "new 1";
        entries[texture(2)] = "new 2";
        return entries;
    }

    // The replacement in a child process; whether it was killed.
    bool killedReplacing() const
    {
        // The faults must be set before this call, as the child works with its copy of them. It
        // leaves by _exit, so that it does not run the fixture's destructors and remove the
        // parent's folder.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(core::writeFilesAtomically(newTextures()) ? 1 : 0);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status);
    }

    FileCallFaults calls;
    TempFolder folder;
    std::map<std::string, std::string> before;
};

INSTANTIATE_TEST_SUITE_P(EveryKindOfTemporary, FileReplacement, ::testing::Values(true, false),
    [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

TEST_P(FileReplacement, ReplacesEveryFileOrSaysWhichFailed)
{
    EXPECT_FALSE(core::writeFilesAtomically(newTextures()));
    EXPECT_EQ(snapshot(), allNew());

    putOldTextures();
    // A folder in the place of p2.bmp makes the last of the three files impossible to replace. The
    // first two must then stay old, although nothing is wrong with them.
    fs::create_directory(texture(2));
    const auto state = snapshot();
    const auto failure = core::writeFilesAtomically(newTextures());
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->error.path, texture(2));
    EXPECT_EQ(failure->error.code.value(), EISDIR);
    EXPECT_TRUE(failure->replaced.empty());
    EXPECT_EQ(snapshot(), state);
}

TEST_P(FileReplacement, AFailedLinkOrRenameLeavesEveryFileAsItWas)
{
    // This run starts from the same state as putOldTextures restores, so its counts tell how many
    // links and renames there are to try one by one. A call it does not make has count 0 and is
    // passed over.
    ASSERT_FALSE(core::writeFilesAtomically(newTextures()));
    const std::map<Call, int> made = {{Call::link, calls.count(Call::link)}, {Call::rename, calls.count(Call::rename)}};
    for (const auto& [call, count] : made) {
        for (int nth = 1; nth <= count; ++nth) {
            putOldTextures();
            calls.failAt(call, nth, EIO);
            const auto failure = core::writeFilesAtomically(newTextures());
            // Faults are cleared before the checks and before the next round, so each round has a
            // single failing call.
            calls.clear();
            ASSERT_TRUE(failure.has_value()) << int(call) << " " << nth;
            EXPECT_EQ(failure->error.code.value(), EIO);
            EXPECT_TRUE(failure->replaced.empty());
            EXPECT_FALSE(failure->putBackError);
            EXPECT_EQ(snapshot(), before) << "call " << int(call) << " number " << nth << " failed";
        }
    }
}

// A kill at each link and rename of a replacement; the next save into the folder, or
// the next start of a program, finds every file as it was.
TEST_P(FileReplacement, AKillAtAnyLinkOrRenameIsUndoneByTheNextSave)
{
    ASSERT_FALSE(core::writeFilesAtomically(newTextures()));
    const std::map<Call, int> made = {{Call::link, calls.count(Call::link)}, {Call::rename, calls.count(Call::rename)}};
    for (const auto& [call, count] : made) {
        for (int nth = 1; nth <= count; ++nth) {
            putOldTextures();
            calls.failAt(call, nth, FileCallFaults::kill);
            ASSERT_TRUE(killedReplacing());
            calls.clear();
            auto expected = before;
            // Odd numbers recover through an ordinary save into the folder, even ones through the
            // explicit recovery. With three renames, kills at 1 and 3 are undone by a save and the
            // kill at 2 by recoverInterruptedSaves.
            if (nth % 2 == 0) {
                EXPECT_FALSE(core::recoverInterruptedSaves(folder.file("textures")));
            } else {
                EXPECT_FALSE(core::writeFileAtomically(folder.file("textures/other.bmp"), "other"));
                expected[folder.file("textures/other.bmp")] = "other";
            }
            // Only the textures folder is named in the recovery, yet the snapshot covers elsewhere
            // too, so the file behind the link must be restored and cleaned up as well.
            EXPECT_EQ(snapshot(), expected) << "killed at call " << int(call) << " number " << nth;
            fs::remove(folder.file("textures/other.bmp"));
        }
    }
}

TEST_P(FileReplacement, SaysWhichFilesCouldNotBePutBack)
{
    // The record takes the first rename; p1.bmp's fails, and so does putting p0.bmp back.
    calls.failFrom(Call::rename, 3, EIO);
    // The second rename puts the new p0.bmp in place. Every rename from the third on fails, so
    // p0.bmp stays new and is the one file listed as replaced.
    const auto failure = core::writeFilesAtomically(newTextures());
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->error.path, texture(1));
    EXPECT_EQ(failure->replaced, std::vector{texture(0)});
    ASSERT_TRUE(failure->putBackError.has_value());
    EXPECT_EQ(failure->putBackError->path, texture(0));
    auto expected = before;
    expected[texture(0)] = "new 0";
    // What is needed to undo the replacement later stays in the folder under hidden names, so
    // these are left out until the recovery has run.
    const auto isHidden = [](const auto& entry) { return fs::path(entry.first).filename().string().front() == '.'; };
    auto shown = snapshot();
    std::erase_if(shown, isHidden);
    EXPECT_EQ(shown, expected);

    // Renames still fail here, so the earlier replacement cannot be undone first. The result again
    // lists p0.bmp, and the visible files do not change.
    const auto again = core::writeFilesAtomically(newTextures());
    ASSERT_TRUE(again.has_value()) << "no replacement starts while one cannot be undone";
    EXPECT_EQ(again->replaced, std::vector{texture(0)});
    shown = snapshot();
    std::erase_if(shown, isHidden);
    EXPECT_EQ(shown, expected);

    calls.clear();
    EXPECT_FALSE(core::recoverInterruptedSaves(folder.file("textures")));
    // The full snapshot, hidden names included, shows that the recovery also removed what it
    // worked from.
    EXPECT_EQ(snapshot(), before);
}

TEST_P(FileReplacement, LeavesAReplacementOfARunningProcessAlone)
{
    // The child stops halfway, with p0.bmp replaced.
    calls.failAt(Call::rename, 3, FileCallFaults::stop);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(core::writeFilesAtomically(newTextures()) ? 1 : 0);
    // Without WUNTRACED the wait would return only when the child ends, and a stopped child never
    // does.
    int status = 0;
    ::waitpid(child, &status, WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status));
    EXPECT_FALSE(core::recoverInterruptedSaves(folder.file("textures")));
    // Putting p0.bmp back now would leave the folder half old and half new once the child went on.
    // The child must still find its files when it continues, and finish with all three replaced.
    EXPECT_EQ(readBytes(texture(0)), "new 0");
    ::kill(child, SIGCONT);
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(snapshot(), allNew());
}

} // namespace
