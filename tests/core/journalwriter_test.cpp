/*
 * Runs the journal writer against real files and reads the result back with the journal reader.
 * Records are appended without waiting, and waitUntilDurable is the point after which a test may
 * expect them on disk. A writer can end in two ways: its destructor writes what is pending and
 * keeps the file, while finish deletes it. The tests also bound how often the writer syncs and
 * check what it does once writing fails.
 */
#include "journalwriter.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>
#include <variant>

namespace {

using core::JournalBase;
using core::JournalRecord;
using core::JournalStep;
using core::JournalWriter;

// The path need not exist: the writer only stores this base in the head, and the test compares it
// with what is read back.
const JournalBase base = {JournalBase::Kind::terrain, "/games/t.map", 12, 7, 99, {}};

std::unique_ptr<JournalWriter> writerAt(const std::string& path)
{
    auto made = JournalWriter::create(path, base);
    if (auto* error = std::get_if<core::FileError>(&made)) {
        ADD_FAILURE() << error->path << ": " << error->code.message();
        return nullptr;
    }
    // A unique_ptr cannot be copied, so it is moved out of the variant.
    return std::move(std::get<std::unique_ptr<JournalWriter>>(made));
}

std::vector<JournalRecord> paintRecords(int count)
{
    std::vector<JournalRecord> records;
    // Each fifth record is an undo: 0 to 3 are paints, 4 is an undo, 5 is a paint again. An undo
    // gets no text because the journal reader refuses one that has any.
    for (int i = 0; i < count; ++i)
        records.push_back({i % 5 == 4 ? JournalStep::undo : JournalStep::edit, i % 5 == 4 ? "" : "paint " + std::to_string(i)});
    return records;
}

TEST(JournalWriter, WritesTheHeadAndEveryRecordInOrder)
{
    TempFolder folder;
    const std::string path = folder.file("t.journal");
    const std::vector<JournalRecord> records = paintRecords(300);
    {
        auto writer = writerAt(path);
        // Nothing has been appended yet, so this waits for the head alone. A journal is readable
        // from then on, even if the process dies before the first edit.
        writer->waitUntilDurable();
        const core::JournalRead head = core::readJournalFile(path);
        ASSERT_TRUE(head.contents) << "the head is durable before any record: " << head.error;
        EXPECT_TRUE(head.contents->records.empty());
        for (const JournalRecord& record : records)
            writer->append(record);
        writer->waitUntilDurable();
        const core::JournalRead durable = core::readJournalFile(path);
        ASSERT_TRUE(durable.contents);
        EXPECT_EQ(durable.contents->records, records) << "everything appended is written once durable";
        // Nobody waits for this record. It is still pending when the scope ends, so only the
        // writer's destructor can bring the count to 301.
        writer->append({JournalStep::redo, {}});
    }
    const core::JournalRead read = core::readJournalFile(path);
    ASSERT_TRUE(read.contents);
    EXPECT_EQ(read.contents->base, base);
    EXPECT_EQ(read.contents->records.size(), records.size() + 1) << "the writer's end writes what is pending and keeps the file";
    EXPECT_EQ(read.contents->damage, "");
    // Only the owner may read and write the file, as it holds the user's edits.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(JournalWriter, SyncsAtOnceAfterAQuietSpellAndInGroupsWhileRecordsKeepComing)
{
    TempFolder folder;
    auto writer = writerAt(folder.file("t.journal"));
    writer->waitUntilDurable();
    const std::size_t afterHead = writer->syncCount();

    // One record after a quiet spell reaches the disk without anyone waiting for it.
    writer->append({JournalStep::edit, "one"});
    // No one calls waitUntilDurable here, so only a sync the writer makes by itself can end the
    // loop.
    while (writer->syncCount() == afterHead)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // The clock is read before the count, so the measured time covers all the syncs counted.
    const auto start = std::chrono::steady_clock::now();
    const std::size_t before = writer->syncCount();
    for (const JournalRecord& record : paintRecords(2000)) {
        writer->append(record);
        // With 2000 pauses of at least 100 µs the records keep coming for 0.2 s or more.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    writer->waitUntilDurable();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // At most one sync every 250 ms, plus the one waited for and one at the start.
    EXPECT_LE(writer->syncCount() - before, std::size_t(elapsed / JournalWriter::syncInterval) + 2);
}

TEST(JournalWriter, FinishDeletesTheJournal)
{
    TempFolder folder;
    const std::string path = folder.file("t.journal");
    auto writer = writerAt(path);
    writer->append({JournalStep::edit, "x"});
    // finish returns an error only when there is one, so an empty result means the journal was
    // deleted.
    EXPECT_FALSE(writer->finish());
    EXPECT_FALSE(std::filesystem::exists(path));
    // Neither this append nor the destructor run by the reset may bring the file back.
    writer->append({JournalStep::edit, "after the end"});
    writer.reset();
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written after the end";
}

TEST(JournalWriter, KeepsTheFirstFailureAndGoesOnWithoutWriting)
{
    // A journal that cannot be created is told at once by create, and there is no writer.
    auto refused = JournalWriter::create("/nonexistent-folder/t.journal", base);
    ASSERT_TRUE(std::holds_alternative<core::FileError>(refused));
    EXPECT_EQ(std::get<core::FileError>(refused).path, "/nonexistent-folder/t.journal");
    EXPECT_EQ(std::get<core::FileError>(refused).code.value(), ENOENT);

    // Every write to /dev/full fails as on a full disk.
    auto writer = writerAt("/dev/full");
    writer->append({JournalStep::edit, "x"});
    // The wait has to return although nothing became durable; after it the failure is known.
    writer->waitUntilDurable();
    const std::optional<core::FileError> failure = writer->failure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->path, "/dev/full");
    EXPECT_EQ(failure->code.value(), ENOSPC);
    writer->append({JournalStep::edit, "y"});
    EXPECT_EQ(writer->failure()->code.value(), ENOSPC);
}

} // namespace
