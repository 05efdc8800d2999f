/*
 * Checks that a project's texts can be carried in journal records and read back from them.
 * core::stateRecordsOf turns the identity and the dialogue into records, which the first test
 * decodes one at a time to rebuild what went in. The second test gives a DocumentJournal a
 * function that supplies such records, and checks that each journal it begins starts with the
 * state of that moment.
 */
#include "documentjournal.h"
#include "projectstate.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using core::DocumentText;
using core::JournalRecord;
using core::JournalStep;
using core::TextField;

TEST(ProjectState, ADocumentsStateComesBackFromItsRecords)
{
    // The script and the dialogue have two differing texts, the character and the dialogue file
    // two equal ones. That makes 1 file record, 4 saved texts and 2 typed ones, the 7 counted
    // below.
    const core::ProjectIdentity project{"/jeu/data/maison1.map", "maison1", {"8 8\r\n0", "8 8\r\n0"}, {"1\r\n2", "1"}};
    const DocumentText dialogueFile{"miren.txt", "miren.txt"};
    const DocumentText dialogue{"Bonjour\r\nAu revoir", ""};
    const std::vector<JournalRecord> records = core::stateRecordsOf(project, dialogueFile, dialogue);

    core::ProjectIdentity read;
    DocumentText texts[core::textFieldCount];
    for (const JournalRecord& record : records) {
        if (record.step == JournalStep::file) {
            const auto file = core::decodeFileRecord(record.edit);
            ASSERT_TRUE(file);
            read.file = file->file;
            read.name = file->name;
            continue;
        }
        const auto text = core::decodeTextRecord(record.edit);
        ASSERT_TRUE(text);
        // A saved text fills both halves, and a typed one then replaces `text` alone. A field
        // without a typed record so ends with equal halves, which works only if the saved record
        // of a field comes before its typed one.
        DocumentText& kept = texts[std::size_t(text->field)];
        if (record.step == JournalStep::savedText)
            kept.saved = text->text;
        kept.text = text->text;
    }
    read.character = texts[std::size_t(TextField::character)];
    read.script = texts[std::size_t(TextField::script)];
    EXPECT_EQ(read, project);
    EXPECT_EQ(texts[std::size_t(TextField::dialogueFile)], dialogueFile);
    EXPECT_EQ(texts[std::size_t(TextField::dialogue)], dialogue);
    EXPECT_EQ(records.size(), 7u) << "the file, four saved texts, and the two that differ as typed";

    // Fields are numbered from 0, so the count itself is the first number that stands for no
    // field.
    EXPECT_FALSE(core::decodeTextRecord(std::string(1, char(core::textFieldCount)))) << "a field that is none";
    // A byte too many at the end or one missing at the front must make decoding fail, not give a
    // partial result.
    EXPECT_FALSE(core::decodeFileRecord(records.front().edit + "x"));
    EXPECT_FALSE(core::decodeProjectIdentity(core::encodeProjectIdentity(project).substr(1)));
}

TEST(ProjectState, EveryJournalBegunHoldsTheStateAfterItsHead)
{
    TempFolder folder;
    std::string script = "1";
    core::DocumentJournal journal(core::JournalBase::Kind::terrain, [] { return std::string(" 1  1 \r\n 0 \r\n"); });
    journal.setFolder(folder.path());
    // `script` is captured by reference, so the records show its value when the journal asks for
    // them, not the one it has here.
    journal.setStateRecords([&] { return std::vector<JournalRecord>{core::typedTextRecord(TextField::script, script)}; });
    journal.beginFromModel();
    journal.noteIfWritten(core::savedTextRecord(TextField::script, "0"));
    EXPECT_EQ(journal.path(), "") << "a text read begins no journal";

    script = "1\r\n2";
    // This note begins the journal. The state is taken when `script` has already changed, so the
    // same text stands there twice: once as the state, once as the noted record.
    journal.note(core::typedTextRecord(TextField::script, script));
    // The file is read from disk next, so the journal must have finished writing first.
    journal.waitUntilDurable();
    const auto first = core::readJournalFile(journal.path());
    ASSERT_TRUE(first.contents);
    EXPECT_EQ(first.contents->records,
        (std::vector<JournalRecord>{core::typedTextRecord(TextField::script, "1\r\n2"), core::typedTextRecord(TextField::script, "1\r\n2")}));

    // An undo the journal does not hold, of a step that is no edit of its own, begins
    // another, with the state of now.
    script = "3";
    journal.undo([]() -> std::optional<std::string> { return std::nullopt; });
    journal.waitUntilDurable();
    const auto again = core::readJournalFile(journal.path());
    ASSERT_TRUE(again.contents);
    // The state is the one record here: nothing is carried over from the first journal, and the
    // undo adds no record of its own.
    EXPECT_EQ(again.contents->records, std::vector<JournalRecord>{core::typedTextRecord(TextField::script, "3")});
    // Ending must leave neither this journal nor the first one in the folder.
    journal.end();
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
