/*
 * Checks how a journal's base recognises the file it was made from. A base taken from a file
 * records its path, size, modification time and a hash, and matching compares these with the file
 * as it is now. One test changes a single property at a time and puts the others back, so each is
 * shown to count by itself. The other covers a base that holds a model's text and has no file to
 * compare.
 */
#include "journalbase.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <variant>

namespace {

using core::BaseMatch;
using core::JournalBase;

JournalBase baseOf(const std::string& path)
{
    // ADD_FAILURE only records the failure and goes on. The std::get after it then throws for an
    // error, which ends the calling test.
    auto base = core::baseOfFile(JournalBase::Kind::terrain, path);
    if (const auto* error = std::get_if<core::FileError>(&base))
        ADD_FAILURE() << error->path << ": " << error->code.message();
    return std::get<JournalBase>(base);
}

void setModifiedNs(const std::string& path, std::int64_t ns)
{
    // The access time is left alone. The time is split into seconds and the rest, so
    // 1'766'000'000'123'456'789 becomes 1'766'000'000 s and 123'456'789 ns; `ns` must not be
    // negative, or the rest would be too.
    const timespec times[2] = {{0, UTIME_OMIT}, {ns / 1'000'000'000, ns % 1'000'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(JournalBase, TellsTheFileStillThereFromOneChangedOrGone)
{
    TempFolder folder;
    const std::string path = folder.file("t.map");
    writeBytes(path, "3 1\r\n1 2 3\r\n");
    const JournalBase base = baseOf(path);
    EXPECT_EQ(base.filePath, path);
    EXPECT_EQ(base.fileSize, 12u);
    EXPECT_EQ(core::matchBase(base), BaseMatch::matches);
    EXPECT_EQ(core::readBaseFile(base).bytes, "3 1\r\n1 2 3\r\n");

    // The same size and time, other bytes: only the hash tells.
    writeBytes(path, "3 1\r\n1 2 4\r\n");
    // Writing moved the file's time, so it is set back to leave the content as the only
    // difference.
    setModifiedNs(path, base.fileModifiedNs);
    EXPECT_EQ(core::matchBase(base), BaseMatch::changed);

    writeBytes(path, "3 1\r\n1 2 3\r\n");
    // The bytes are the first ones again and the time is one nanosecond later, which is enough to
    // count as changed.
    setModifiedNs(path, base.fileModifiedNs + 1);
    EXPECT_EQ(core::matchBase(base), BaseMatch::changed) << "a newer time";
    writeBytes(path, "3 1\r\n1 2 3 \r\n");
    setModifiedNs(path, base.fileModifiedNs);
    EXPECT_EQ(core::matchBase(base), BaseMatch::changed) << "another size";

    // A file that is gone is told apart from one that changed, and the error names its path.
    std::filesystem::remove(path);
    const core::BaseFile gone = core::readBaseFile(base);
    EXPECT_EQ(gone.match, BaseMatch::missing);
    ASSERT_TRUE(gone.error);
    EXPECT_EQ(gone.error->path, path);
}

TEST(JournalBase, AModelWithoutFileAlwaysMatches)
{
    const JournalBase base = core::baseOfModel(JournalBase::Kind::map, "1\r\n1\r\n00\r\n");
    EXPECT_EQ(base.model, "1\r\n1\r\n00\r\n");
    EXPECT_EQ(core::matchBase(base), BaseMatch::matches);
    EXPECT_TRUE(std::holds_alternative<core::FileError>(core::baseOfFile(JournalBase::Kind::map, "/nonexistent/x.map")));
}

} // namespace
