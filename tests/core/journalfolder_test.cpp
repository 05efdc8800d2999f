/*
 * Checks how core::abandonedJournals finds the journals that ended processes left in a folder, how
 * core::newJournalPath names them and how core::setJournalAside moves them away. A file name
 * carries the kind, a pid, the start time of that process and a serial, so a test can pose as an
 * ended process by changing the start time alone. Each test fills its own TempFolder and then asks
 * the functions what they make of it.
 */
#include "journalfolder.h"

#include "processidentity.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A journal name for this process's pid with another start time: a process that ended.
std::string endedProcessJournal(const std::string& kind, int serial)
{
    // The pid belongs to a running process, so the start time, one higher than the real one, is
    // what marks the journal as left over.
    const core::ProcessIdentity self = core::ownProcess();
    return kind + "-" + std::to_string(self.pid) + "-" + std::to_string(self.start + 1) + "-" + std::to_string(serial) + ".journal";
}

void setModified(const std::string& path, long seconds)
{
    // Access and modification time are both set to whole seconds, so 2000 s must come back as
    // 2000'000'000'000 ns.
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(JournalFolder, FindsOnlyTheJournalsOfEndedProcessesNewestFirst)
{
    TempFolder folder;
    const std::string live = core::newJournalPath(folder.path(), "terrain");
    writeBytes(live, "x");
    const std::string older = folder.file(endedProcessJournal("terrain", 1));
    const std::string newer = folder.file(endedProcessJournal("map", 2));
    writeBytes(older, "x");
    writeBytes(newer, "x");
    // Explicit times are needed because two files written in quick succession may get the same
    // time, and the order would then be open.
    setModified(older, 1000);
    setModified(newer, 2000);
    // Names that miss part of the pattern: another ending, no numbers, an empty kind, and two
    // numbers in place of three.
    for (const char* other : {"notes.txt", "terrain-x.journal", "-1-2-3.journal", "terrain-1-2.journal"})
        writeBytes(folder.file(other), "x");
    // The name fits, but a directory must not count as a journal.
    std::filesystem::create_directory(folder.file(endedProcessJournal("terrain", 3)));

    const std::vector<core::JournalFile> found = core::abandonedJournals(folder.path());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].path, newer);
    EXPECT_EQ(found[0].modifiedNs, 2000'000'000'000);
    EXPECT_EQ(found[1].path, older);
    EXPECT_TRUE(core::abandonedJournals(folder.file("missing")).empty());
}

// A killed program stays a zombie until its parent reaps it: its journal is abandoned
// from the moment it ended, not from the moment it was reaped.
TEST(JournalFolder, FindsTheJournalOfAProcessThatEndedButIsNotReaped)
{
    TempFolder folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child asks for the path itself, since the name takes the pid of the calling process.
        // It leaves by _exit, so no destructors and no further tests run in it.
        writeBytes(core::newJournalPath(folder.path(), "terrain"), "x");
        ::_exit(0);
    }
    siginfo_t ended {};
    // WNOWAIT waits for the child's end but leaves it a zombie, so the search below meets the
    // state under test. Reaping has to come after the search.
    ASSERT_EQ(::waitid(P_PID, id_t(child), &ended, WEXITED | WNOWAIT), 0);

    const std::vector<core::JournalFile> found = core::abandonedJournals(folder.path());
    ::waitpid(child, nullptr, 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].path.starts_with(folder.file("terrain-" + std::to_string(child) + "-")));
}

TEST(JournalFolder, NamesDependOnNothingButTheKindAndTheProcess)
{
    TempFolder folder;
    const std::string first = core::newJournalPath(folder.path(), "map");
    const std::string second = core::newJournalPath(folder.path(), "map");
    EXPECT_NE(first, second);
    // rfind from position 0 can match at the very start only, so this tests for a prefix.
    EXPECT_EQ(first.rfind(folder.path() + "/map-", 0), 0u);
    EXPECT_TRUE(first.ends_with(".journal"));
}

TEST(JournalFolder, AJournalSetAsideIsFoundNoMore)
{
    TempFolder folder;
    const std::string journal = folder.file(endedProcessJournal("terrain", 1));
    writeBytes(journal, "bytes");
    const auto aside = core::setJournalAside(journal);
    ASSERT_TRUE(std::holds_alternative<std::string>(aside));
    EXPECT_EQ(std::get<std::string>(aside), folder.file("set-aside/" + endedProcessJournal("terrain", 1)));
    EXPECT_EQ(readBytes(std::get<std::string>(aside)), "bytes");
    EXPECT_TRUE(core::abandonedJournals(folder.path()).empty());

    // The first call moved the file, so the second finds nothing there and must answer with an
    // error that names the path it was given.
    const auto missing = core::setJournalAside(journal);
    ASSERT_TRUE(std::holds_alternative<core::FileError>(missing));
    EXPECT_EQ(std::get<core::FileError>(missing).path, journal);
}

} // namespace
