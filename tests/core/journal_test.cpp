/*
 * Checks that a journal, a head followed by records, reads back as it was written, and how reading
 * copes with damage. Without a whole head there are no contents, only an error. Damage further on
 * keeps the records before it and tells where the bad one begins. The tests build journals in
 * memory from a shared base and list of records, then damage them byte by byte or bit by bit.
 * Reading from a file must give the same results as reading from bytes.
 */
#include "journal.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using core::JournalBase;
using core::JournalRecord;
using core::JournalStep;

// The path is stored in the head, so changing its length also changes the byte counts in the error
// messages expected below.
JournalBase fileBase()
{
    return {JournalBase::Kind::terrain, "/home/ana/monde/Maison 1.map", 4123, 1'766'000'000'123'456'789, 0xfeedfacecafebeefULL, {}};
}

// Undo and redo carry no text, the other steps do. The second text has an explicit length because
// it begins with a zero byte, at which a plain literal would end. The last record must stay an
// edit of "last", as the expected 13 bytes of a torn record depend on it.
const std::vector<JournalRecord> records = {
    {JournalStep::edit, "first edit"},
    {JournalStep::editMergedIntoLast, std::string("\0\x01\xff", 3)},
    {JournalStep::undo, {}},
    {JournalStep::redo, {}},
    {JournalStep::undoBeforeStart, "an edit made before"},
    {JournalStep::edit, "last"},
};

std::string journalOf(const JournalBase& base, const std::vector<JournalRecord>& withRecords)
{
    // The head comes first and the records follow with nothing between them, so the encoded
    // lengths add up to the byte offsets used in the tests.
    std::string bytes = core::encodeJournalHead(base);
    for (const JournalRecord& record : withRecords)
        bytes += core::encodeJournalRecord(record);
    return bytes;
}

TEST(Journal, ReadsBackItsHeadAndEveryRecord)
{
    // A base with its content in the last field, in place of a path and the numbers that go with a
    // file.
    const JournalBase modelBase = {JournalBase::Kind::map, {}, 0, 0, 0, "2\r\n1\r\n0102\r\n"};
    // Records of state beside the history, as a project's journal has them too.
    std::vector<JournalRecord> withState = records;
    // The literal is split after "\x01" because a hex escape takes in all hex digits that follow,
    // here the 1 of the text.
    withState.push_back({JournalStep::text, "\x01" "1\r\n2"});
    withState.push_back({JournalStep::savedText, "\x03"});
    withState.push_back({JournalStep::file, std::string(8, '\0')});
    for (const JournalBase& base : {fileBase(), modelBase}) {
        for (const std::vector<JournalRecord>& kept : {records, withState}) {
            const core::JournalRead read = core::readJournal(journalOf(base, kept));
            ASSERT_TRUE(read.contents) << read.error;
            EXPECT_EQ(read.contents->base, base);
            EXPECT_EQ(read.contents->records, kept);
            // An empty damage text means that reading came to the end of the bytes, not that it
            // stopped early.
            EXPECT_EQ(read.contents->damage, "");
        }
    }
}

TEST(Journal, RefusesBytesWithoutAWholeHead)
{
    const std::string whole = journalOf(fileBase(), {});
    std::string flipped = whole;
    // This byte lies in the head's record beyond its length, so the record is still found whole
    // and only its check can tell the change.
    flipped[whole.size() - 9] ^= 0x10;
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "it is no journal: it does not begin as one"},
        {"a terrain file", "3 2\r\n1 2 3\r\n4 5 6\r\n", "it is no journal: it does not begin as one"},
        {"the magic alone", std::string(core::journalMagic), "its head cannot be read: the record at byte 17 is cut short: it needs 4 bytes for its length, 0 are left"},
        {"a head cut short", whole.substr(0, whole.size() - 1), "its head cannot be read: the record at byte 17 is cut short: it needs 69 bytes, 68 are left"},
        {"a flipped bit", flipped, "its head cannot be read: the record at byte 17 is damaged: its bytes do not match their check"},
    };
    for (const auto& c : cases) {
        const core::JournalRead read = core::readJournal(c.bytes);
        EXPECT_FALSE(read.contents) << c.what;
        EXPECT_EQ(read.error, c.error) << c.what;
    }
}

TEST(Journal, ATornOrCorruptTailKeepsEveryWholeRecordBeforeIt)
{
    const std::string head = core::encodeJournalHead(fileBase());
    // Everything but the last record. Its size is also where each damaged record begins.
    const std::string before = journalOf(fileBase(), {records.begin(), records.end() - 1});
    const std::string last = core::encodeJournalRecord(records.back());
    const std::vector<JournalRecord> kept(records.begin(), records.end() - 1);

    std::vector<std::pair<std::string, std::string>> damaged; // what, bytes
    // Cuts at every place inside the record, from its first byte alone to all but its last.
    for (std::size_t cut = 1; cut < last.size(); ++cut)
        damaged.emplace_back("cut after " + std::to_string(cut) + " bytes of the last record", before + last.substr(0, cut));
    // Flips each bit in turn, those of the length and the check included, so no part of the record
    // may go unnoticed: 13 bytes give 104 cases.
    for (std::size_t bit = 0; bit < 8 * last.size(); ++bit) {
        std::string flipped = last;
        flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << bit % 8));
        damaged.emplace_back("bit " + std::to_string(bit) + " of the last record flipped", before + flipped);
    }
    const std::string unknownStep = [] {
        std::string bytes = core::encodeJournalRecord({JournalStep::undo, {}});
        // The step is the byte after the four of the length. An undo has no text, so nothing else
        // needs changing.
        bytes[4] = 9;
        return bytes;
    }();
    // With the low byte first this length is 255, but just 24 bytes follow: the 5 of "short" and
    // the 19 of the record added when reading.
    damaged.emplace_back("a record longer than the file", before + std::string("\xff\x00\x00\x00", 4) + "short");
    damaged.emplace_back("a record longer than any", before + std::string("\xff\xff\xff\x7f", 4) + std::string(100, 'x'));
    damaged.emplace_back("a record of no step", before + unknownStep);
    // This record and the next two are encoded whole, so they must be refused because the step and
    // its text do not go together.
    damaged.emplace_back("an undo that carries an edit", before + core::encodeJournalRecord({JournalStep::undo, "x"}));
    damaged.emplace_back("an edit without one", before + core::encodeJournalRecord({JournalStep::edit, {}}));
    damaged.emplace_back("an undo before the start without its edit", before + core::encodeJournalRecord({JournalStep::undoBeforeStart, {}}));

    for (const auto& [what, bytes] : damaged) {
        // A good record follows each damaged one. Reading must stop at the damage and not pick up
        // again behind it, so that record may not appear among those kept.
        const core::JournalRead read = core::readJournal(bytes + core::encodeJournalRecord(records.front()));
        ASSERT_TRUE(read.contents) << what;
        EXPECT_EQ(read.contents->records, kept) << what;
        EXPECT_EQ(read.contents->damageOffset, before.size()) << what;
        EXPECT_NE(read.contents->damage, "") << what;
    }

    // The 13 bytes are 4 for the length, 1 for the step, 4 for "last" and 4 for the check. With
    // nothing behind the cut, the record is reported as short.
    const core::JournalRead torn = core::readJournal(before + last.substr(0, 7));
    EXPECT_EQ(torn.contents->damage, "the record at byte " + std::to_string(before.size()) + " is cut short: it needs 13 bytes, 7 are left");
    const core::JournalRead headOnly = core::readJournal(head);
    EXPECT_TRUE(headOnly.contents->records.empty());
    EXPECT_EQ(headOnly.contents->damage, "");
}

TEST(Journal, AFileReadRecordByRecordReadsAsItsBytes)
{
    TempFolder folder;
    const std::string whole = journalOf(fileBase(), records);
    std::string flipped = whole;
    flipped[whole.size() - 2] ^= 0x04;
    // A whole journal, one that ends 3 bytes early, one with a changed bit in its last record, and
    // one that stops inside the head: 30 bytes of 86.
    for (const std::string& bytes : {whole, whole.substr(0, whole.size() - 3), flipped, whole.substr(0, 30)}) {
        writeBytes(folder.file("a.journal"), bytes);
        const core::JournalRead fromFile = core::readJournalFile(folder.file("a.journal"));
        const core::JournalRead fromBytes = core::readJournal(bytes);
        ASSERT_EQ(fromFile.contents.has_value(), fromBytes.contents.has_value()) << bytes.size();
        EXPECT_EQ(fromFile.error, fromBytes.error);
        // Without a whole head there is nothing more to compare, and the errors have already been.
        if (!fromBytes.contents)
            continue;
        EXPECT_EQ(fromFile.contents->records, fromBytes.contents->records);
        EXPECT_EQ(fromFile.contents->damage, fromBytes.contents->damage);
        EXPECT_EQ(fromFile.contents->damageOffset, fromBytes.contents->damageOffset);
    }

    // Each record is told with the byte it begins at.
    writeBytes(folder.file("a.journal"), whole);
    core::JournalReader reader = core::JournalReader::ofFile(folder.file("a.journal"));
    // The first record begins where the head ends, and each later one where the encoded bytes of
    // the one before end.
    std::size_t offset = core::encodeJournalHead(fileBase()).size();
    for (const JournalRecord& record : records) {
        const JournalRecord* read = reader.next();
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, record);
        EXPECT_EQ(reader.recordOffset(), offset);
        offset += core::encodeJournalRecord(record).size();
    }
    // After the last record next() gives null, and the empty damage text tells this from a stop at
    // a bad record.
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(reader.damage(), "");
}

TEST(Journal, AFileThatCannotBeReadIsNamed)
{
    TempFolder folder;
    const core::JournalRead missing = core::readJournalFile(folder.file("none.journal"));
    // A file that cannot be opened is reported through fileError, with its path and the system's
    // code, apart from the text that describes bad bytes.
    ASSERT_TRUE(missing.fileError);
    EXPECT_EQ(missing.fileError->path, folder.file("none.journal"));
    EXPECT_EQ(missing.fileError->code.value(), ENOENT);

    writeBytes(folder.file("a.journal"), journalOf(fileBase(), records));
    const core::JournalRead read = core::readJournalFile(folder.file("a.journal"));
    ASSERT_TRUE(read.contents);
    EXPECT_EQ(read.contents->records, records);
}

} // namespace
