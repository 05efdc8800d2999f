/*
 * Checks that saving a file either replaces it whole or reports an error and leaves the old
 * content, and that reading a file gives all its bytes or the reason why not. The save tests run
 * once for each kind of temporary file, with failures brought about by permissions, size limits, a
 * tiny tmpfs, injected call errors and a killed child process. After a save the tests look at the
 * folder as well as the content, since a forgotten temporary file would show only there. The
 * process's umask is counted through a replacement of the C library's function.
 */
#include "fileio.h"

#include "filecallfaults.h"
#include "hiddenfiles.h"
#include "restricted.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string oldContent = "old terrain\r\n";

int writeCode(const std::string& path, const std::string& bytes)
{
    // Turns the outcome into one number, 0 for success, which is the form runRestricted hands back
    // to the table of failures.
    const auto error = core::writeFileAtomically(path, bytes);
    return error ? error->code.value() : 0;
}

std::size_t entriesIn(const std::string& folder)
{
    // A default-made iterator is the end of the listing. Hidden names count too, which matters
    // here because temporaries have them, while "." and ".." are not listed.
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// How often the process's umask changed: this stands in for the C library's umask.
std::atomic<int> umaskChanges = 0;

} // namespace

// Defined with C linkage outside the namespace, so that calls to umask by name in this program
// come here. It asks the kernel directly, as calling umask by name would only call itself again.
extern "C" mode_t umask(mode_t mask)
{
    const auto previous = mode_t(::syscall(SYS_umask, mask));
    // Setting the mask to the value it already has is not counted.
    umaskChanges += previous != mask;
    return previous;
}

namespace {

mode_t newFileMode()
{
    // umask() can be read only by setting it, so the mask is cleared and put back at once. With a
    // mask of 022 a new file gets 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Every save runs twice: with the file system's unnamed files, and with the named
// hidden files of those that have none.
class WriteFileAtomically : public ::testing::TestWithParam<bool> {
protected:
    WriteFileAtomically()
    {
        if (!GetParam())
            calls.withoutUnnamedFiles();
    }

    FileCallFaults calls;
};

INSTANTIATE_TEST_SUITE_P(EveryKindOfTemporary, WriteFileAtomically, ::testing::Values(true, false),
    [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

TEST_P(WriteFileAtomically, CreatesAndReplacesFiles)
{
    TempFolder folder;
    const std::string path = folder.file("a.map");
    EXPECT_FALSE(core::writeFileAtomically(path, "first"));
    EXPECT_EQ(readBytes(path), "first");
    struct stat created {};
    ::stat(path.c_str(), &created);
    EXPECT_EQ(created.st_mode & 0777, newFileMode()) << "a new file has the mode the umask gives";
    ::chmod(path.c_str(), 0640);
    // The mode was set to 0640 after the first save, so a replacement made with a new file's
    // default mode would be noticed.
    EXPECT_FALSE(core::writeFileAtomically(path, "second"));
    EXPECT_EQ(readBytes(path), "second");
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file is left";
}

TEST_P(WriteFileAtomically, ReportsFailuresAndKeepsTheOldFile)
{
    // One way for a save to fail. The unprivileged cases are needed because root may write in
    // spite of the permission bits.
    struct Case {
        const char* name;
        std::string target; // relative to the folder
        bool unprivileged;
        long maxFileBytes;
        int expectedCode;
    };
    // 64 KiB is well above the 4096 bytes allowed in the "full disk" case, so the write stops
    // partway. Passing a file size limit gives EFBIG, where a disk that is really full gives
    // ENOSPC.
    const std::string big(64 * 1024, 'x');
    const std::vector<Case> cases = {
        {"missing folder", "nowhere/a.map", false, 0, ENOENT},
        {"read-only folder", "locked/a.map", true, 0, EACCES},
        {"read-only file", "readonly.map", true, 0, EACCES},
        {"full disk", "a.map", false, 4096, EFBIG},
        {"target is a folder", "locked", false, 0, EISDIR},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps one failure from spoiling the next. Its mode of 0755
        // lets another user reach the files inside.
        TempFolder folder;
        ::chmod(folder.path().c_str(), 0755);
        std::filesystem::create_directory(folder.file("locked"));
        writeBytes(folder.file("locked/a.map"), oldContent);
        writeBytes(folder.file("a.map"), oldContent);
        writeBytes(folder.file("readonly.map"), oldContent);
        ::chmod(folder.file("locked").c_str(), 0555);
        ::chmod(folder.file("readonly.map").c_str(), 0444);
        // Owned by root, the read-only file does not belong to the user who tries to replace it.
        if (c.unprivileged)
            ::chown(folder.file("readonly.map").c_str(), 0, 0);

        const std::string path = folder.file(c.target);
        const int code = runRestricted([&] { return writeCode(path, big); }, c.unprivileged, c.maxFileBytes);
        EXPECT_EQ(code, c.expectedCode) << c.name;
        for (const char* kept : {"a.map", "locked/a.map", "readonly.map"})
            EXPECT_EQ(readBytes(folder.file(kept)), oldContent) << c.name << ": " << kept;
        // The three entries are locked, a.map and readonly.map.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3) << c.name << ": temporary left";
    }
}

// Only the folder's sync makes the new name last through a power cut: a save whose
// folder sync fails has not succeeded, though the file has its new content meanwhile.
TEST_P(WriteFileAtomically, AFailedFolderSyncIsAFailedSave)
{
    TempFolder folder;
    const std::string path = folder.file("a.map");
    writeBytes(path, oldContent);
    calls.failFrom(FileCallFaults::Call::syncFolder, 1, EIO);
    const auto error = core::writeFileAtomically(path, "new");
    ASSERT_TRUE(error);
    // The error names the file the caller asked for, not the folder whose sync failed.
    EXPECT_EQ(error->path, path);
    EXPECT_EQ(error->code, std::error_code(EIO, std::generic_category()));
}

TEST_P(WriteFileAtomically, AFullTmpfsKeepsTheOldFile)
{
    TempFolder folder;
    const std::string disk = folder.file("disk");
    std::filesystem::create_directory(disk);
    // Mounting needs privileges that a test run may lack, so without them the test is skipped, not
    // failed.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    writeBytes(disk + "/a.map", oldContent);
    // 256 KiB cannot fit on a disk of 64 KiB, so space runs out while the new content is written.
    const auto error = core::writeFileAtomically(disk + "/a.map", std::string(256 * 1024, 'x'));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code.value(), ENOSPC);
    EXPECT_EQ(error->path, disk + "/a.map");
    EXPECT_EQ(readBytes(disk + "/a.map"), oldContent);
    EXPECT_EQ(entriesIn(disk), 1u) << "no temporary file is left";
    ::umount(disk.c_str());
}

TEST_P(WriteFileAtomically, FollowsASymbolicLink)
{
    TempFolder folder;
    writeBytes(folder.file("real.map"), oldContent);
    // The link's target is relative and so is resolved from the link's own folder. Renaming over
    // the link itself would leave a plain file in its place and real.map unchanged.
    std::filesystem::create_symlink("real.map", folder.file("link.map"));
    EXPECT_FALSE(core::writeFileAtomically(folder.file("link.map"), "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.map")));
    EXPECT_EQ(readBytes(folder.file("real.map")), "new");
}

TEST_P(WriteFileAtomically, AKilledSaveLeavesNothingOnceTheNextSaveRan)
{
    TempFolder folder;
    writeBytes(folder.file("a.map"), oldContent);
    writeBytes(folder.file(".a.map.not-ours.new"), "someone else's");
    // The name is made in the test's own process, which is still alive during the later save.
    // Cleaning up must therefore leave this file, as it must the one whose name does not fit.
    const std::string ownSave = folder.file(core::hiddenNameFor("a.map", core::HiddenKind::newContent));
    writeBytes(ownSave, "a save of this process, perhaps on another thread");
    const auto killedSaving = [&](FileCallFaults::Call call) {
        // The fault is set before the fork so that the child inherits it.
        calls.failAt(call, 1, FileCallFaults::kill);
        const pid_t child = ::fork();
        // The child leaves with _exit, so it does not run the test program's exit handlers or
        // flush its copied buffers.
        if (child == 0)
            ::_exit(core::writeFileAtomically(folder.file("a.map"), std::string(100000, 'n')) ? 1 : 0);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The parent saves b.map further down and must not meet the fault meant for the child.
        calls.clear();
        // True only if a signal ended the child. A save that finished or returned an error exits
        // normally and fails the assertion.
        return WIFSIGNALED(status);
    };
    // Only an unnamed file gets its name by a link, so the named kind has no such moment to be
    // killed at. The three entries are a.map, the foreign file and ownSave.
    if (GetParam()) {
        ASSERT_TRUE(killedSaving(FileCallFaults::Call::link));
        EXPECT_EQ(entriesIn(folder.path()), 3u) << "killed before it had a name, the new file leaves nothing";
    }
    ASSERT_TRUE(killedSaving(FileCallFaults::Call::rename));
    EXPECT_EQ(readBytes(folder.file("a.map")), oldContent);
    EXPECT_EQ(entriesIn(folder.path()), 4u) << "killed between its name and its rename, the new file is left";

    // Saving another file clears up after a.map's dead save, so the cleanup covers the folder and
    // not just the target's name. One file goes and b.map comes, which keeps the count at 4.
    EXPECT_FALSE(core::writeFileAtomically(folder.file("b.map"), "b"));
    EXPECT_EQ(entriesIn(folder.path()), 4u) << "the dead process's file is gone, the others stay";
    EXPECT_EQ(readBytes(folder.file(".a.map.not-ours.new")), "someone else's");
    EXPECT_TRUE(std::filesystem::exists(ownSave));
}

TEST_P(WriteFileAtomically, LeavesTheUmaskAlone)
{
    TempFolder folder;
    // newFileMode() must not be called between here and the comparison, as it changes the umask
    // itself.
    const int changesBefore = umaskChanges;
    EXPECT_FALSE(core::writeFileAtomically(folder.file("new.map"), "new"));
    EXPECT_FALSE(core::writeFileAtomically(folder.file("new.map"), "replaced"));
    EXPECT_EQ(umaskChanges, changesBefore) << "a file made meanwhile by another thread would get the wrong mode";
}

TEST(ReadWholeFile, ReadsOrSaysWhy)
{
    TempFolder folder;
    writeBytes(folder.file("a.map"), "abc");
    // Success must replace what the string held, while each failure below must leave it alone.
    std::string bytes = "untouched";
    EXPECT_FALSE(core::readWholeFile(folder.file("a.map"), bytes));
    EXPECT_EQ(bytes, "abc");

    struct Case {
        std::string path;
        std::size_t maxBytes;
        int expectedCode;
    };
    // The three bytes of a.map exceed a limit of 2. /dev/zero never ends, so it has to be refused
    // for what it is and not read up to the limit.
    const Case cases[] = {
        {folder.file("missing.map"), core::maxReadBytes, ENOENT},
        {folder.path(), core::maxReadBytes, EISDIR},
        {folder.file("a.map"), 2, EFBIG},
        {"/dev/zero", core::maxReadBytes, EINVAL},
    };
    for (const auto& c : cases) {
        bytes = "untouched";
        const auto error = core::readWholeFile(c.path, bytes, c.maxBytes);
        ASSERT_TRUE(error.has_value()) << c.path;
        EXPECT_EQ(error->code.value(), c.expectedCode) << c.path;
        EXPECT_EQ(error->path, c.path);
        EXPECT_EQ(error->maxBytes, c.expectedCode == EFBIG ? c.maxBytes : 0) << "a file too large carries the limit it met";
        EXPECT_EQ(bytes, "untouched");
    }
}

// A file that grew after it was opened is read whole.
TEST(ReadWholeFile, AFileThatGrewSinceItWasOpenedIsReadWhole)
{
    TempFolder folder;
    const std::string path = folder.file("big.map");
    // 3 MiB of spaces with a letter at every 4093rd byte. That step is no divisor of a 4096-byte
    // block, so the letters shift from block to block and a lost or repeated piece shows.
    std::string expected(3 << 20, ' ');
    for (std::size_t i = 0; i < expected.size(); i += 4093)
        expected[i] = char('a' + i % 26);
    writeBytes(path, expected);
    core::InputFile file;
    ASSERT_FALSE(file.open(path));
    // The file doubles to 6 MiB while it is open, so a size taken at opening would give only the
    // first half.
    expected += expected;
    writeBytes(path, expected);
    std::string bytes;
    ASSERT_FALSE(file.readAll(bytes));
    // EXPECT_EQ would print both strings of several megabytes on a failure.
    EXPECT_TRUE(bytes == expected);
}

} // namespace
