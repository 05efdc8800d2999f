#pragma once

#include "journal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// A text the terrain editor keeps beside its terrain, with the text its file holds as
// far as the editor knows: the text is unsaved while the two differ.
struct DocumentText {
    std::string text;
    std::string saved;

    bool modified() const { return text != saved; }
    bool operator==(const DocumentText&) const = default;
};

// The texts of the terrain editor's document: the project's two, and the dialogue file
// beside them with its name.
enum class TextField : std::uint8_t { character, script, dialogueFile, dialogue };
inline constexpr std::size_t textFieldCount = 4;

// What a project is besides its terrain: the file the document belongs to, the project's
// name (empty for a terrain of no project) and its two texts. A new project changes all
// of it, with the terrain's size, in one undo step.
struct ProjectIdentity {
    std::string file;
    std::string name;
    DocumentText character;
    DocumentText script;

    bool operator==(const ProjectIdentity&) const = default;
};

// The journal records of that state. A typed text is unsaved; a saved text is the one
// its file holds, read or written, and the text as it is.
JournalRecord typedTextRecord(TextField field, std::string_view text);
JournalRecord savedTextRecord(TextField field, std::string_view text);
JournalRecord fileRecord(std::string_view file, std::string_view name);

// The records of a whole document's state, for the start of its journal: its file, then
// each text as saved and, when it differs, as typed.
std::vector<JournalRecord> stateRecordsOf(const ProjectIdentity& project, const DocumentText& dialogueFile,
    const DocumentText& dialogue);

struct TextRecord {
    TextField field = TextField::character;
    std::string text;
};
struct FileRecord {
    std::string file;
    std::string name;
};
// The state a text or file record holds; nothing when its bytes hold none.
std::optional<TextRecord> decodeTextRecord(std::string_view payload);
std::optional<FileRecord> decodeFileRecord(std::string_view payload);

// Sets the state that a text or file record holds: the project's file and name, one of
// its texts, or the dialogue's; false when the record holds none.
bool takeStateRecord(const JournalRecord& record, ProjectIdentity& project, DocumentText& dialogueFile, DocumentText& dialogue);

// A project's identity as bytes, for the undo step that changes it, and back.
std::string encodeProjectIdentity(const ProjectIdentity& project);
std::optional<ProjectIdentity> decodeProjectIdentity(std::string_view bytes);

} // namespace core
