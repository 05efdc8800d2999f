#pragma once

#include "fileerror.h"
#include "journal.h"

#include <optional>
#include <string>
#include <variant>

namespace core {

// The base of a journal for the document read from, or saved to, the file at `path`:
// its size, modification time and the hash of its bytes now.
std::variant<JournalBase, FileError> baseOfFile(JournalBase::Kind kind, const std::string& path);

// The base of a journal for a document that has no file: its whole model, as the bytes
// its file would hold.
JournalBase baseOfModel(JournalBase::Kind kind, std::string modelBytes);

// Whether the file still is the one the journal began on: the same size, modification
// time and hash. A base without a file always matches.
enum class BaseMatch { matches, changed, missing };

// The base file as it is now, read whole when it matches.
struct BaseFile {
    BaseMatch match = BaseMatch::missing;
    // The file's bytes, when it matches.
    std::string bytes;
    // Why it could not be read, when missing.
    std::optional<FileError> error;
};

BaseFile readBaseFile(const JournalBase& base);
BaseMatch matchBase(const JournalBase& base);

} // namespace core
