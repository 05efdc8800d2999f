/*
 * Turns a project's file, name and texts, with the dialogue's, into journal records and takes them
 * back one at a time. A text record's step tells a saved text from a typed one, and its payload
 * names the field. Taking the records in order rebuilds the state, as a later one for the same
 * field overwrites the earlier. A project's identity also has a form as a single byte string.
 */
#include "projectstate.h"

#include "journalbytes.h"

namespace core {
namespace {

JournalRecord textRecord(JournalStep step, TextField field, std::string_view text)
{
    // The field's number takes one byte and the text runs to the payload's end, so it needs no
    // length: script with "ab" is the bytes 1, 'a', 'b'.
    std::string payload(1, char(field));
    payload += text;
    return {step, std::move(payload)};
}

} // namespace

JournalRecord typedTextRecord(TextField field, std::string_view text)
{
    return textRecord(JournalStep::text, field, text);
}

JournalRecord savedTextRecord(TextField field, std::string_view text)
{
    return textRecord(JournalStep::savedText, field, text);
}

JournalRecord fileRecord(std::string_view file, std::string_view name)
{
    ByteWriter out;
    out.putText(file);
    out.putText(name);
    return {JournalStep::file, std::move(out.bytes())};
}

std::vector<JournalRecord> stateRecordsOf(const ProjectIdentity& project, const DocumentText& dialogueFile,
    const DocumentText& dialogue)
{
    std::vector<JournalRecord> records{fileRecord(project.file, project.name)};
    const std::pair<TextField, const DocumentText*> texts[] = {{TextField::character, &project.character},
        {TextField::script, &project.script}, {TextField::dialogueFile, &dialogueFile}, {TextField::dialogue, &dialogue}};
    for (const auto& [field, text] : texts) {
        // The saved text goes first because taking it sets both sides; after the typed one it
        // would wipe out the unsaved text.
        records.push_back(savedTextRecord(field, text->saved));
        if (text->modified())
            records.push_back(typedTextRecord(field, text->text));
    }
    return records;
}

std::optional<TextRecord> decodeTextRecord(std::string_view payload)
{
    // A number from 4 on is refused here, before it becomes a TextField.
    if (payload.empty() || std::uint8_t(payload[0]) >= textFieldCount)
        return std::nullopt;
    return TextRecord{TextField(payload[0]), std::string(payload.substr(1))};
}

std::optional<FileRecord> decodeFileRecord(std::string_view payload)
{
    ByteReader in(payload);
    FileRecord record;
    record.file = in.getText();
    record.name = in.getText();
    if (!in.atEnd())
        return std::nullopt;
    return record;
}

// Decoding comes before any assignment, so a false return leaves the state as it was. A step other
// than file is read as a text record.
bool takeStateRecord(const JournalRecord& record, ProjectIdentity& project, DocumentText& dialogueFile, DocumentText& dialogue)
{
    if (record.step == JournalStep::file) {
        std::optional<FileRecord> file = decodeFileRecord(record.edit);
        if (!file)
            return false;
        project.file = std::move(file->file);
        project.name = std::move(file->name);
        return true;
    }
    std::optional<TextRecord> text = decodeTextRecord(record.edit);
    if (!text)
        return false;
    DocumentText* kept = &dialogue;
    switch (text->field) {
    case TextField::character:
        kept = &project.character;
        break;
    case TextField::script:
        kept = &project.script;
        break;
    case TextField::dialogueFile:
        kept = &dialogueFile;
        break;
    case TextField::dialogue:
        break;
    }
    // Copied, not moved, as the next statement still needs the text; the two end equal, so
    // modified() is false.
    if (record.step == JournalStep::savedText)
        kept->saved = text->text;
    kept->text = std::move(text->text);
    return true;
}

std::string encodeProjectIdentity(const ProjectIdentity& project)
{
    ByteWriter out;
    // decodeProjectIdentity reads the texts in this same order, so both lists must change
    // together.
    for (const std::string* text : {&project.file, &project.name, &project.character.text, &project.character.saved,
             &project.script.text, &project.script.saved})
        out.putText(*text);
    return std::move(out.bytes());
}

std::optional<ProjectIdentity> decodeProjectIdentity(std::string_view bytes)
{
    ByteReader in(bytes);
    ProjectIdentity project;
    for (std::string* text : {&project.file, &project.name, &project.character.text, &project.character.saved,
             &project.script.text, &project.script.saved})
        *text = in.getText();
    if (!in.atEnd())
        return std::nullopt;
    return project;
}

} // namespace core
