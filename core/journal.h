#pragma once

#include "fileerror.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class InputFile;

// The edit journal of an open document: what its edits apply to (the head), then one
// record per edit, undo and redo, appended as they are made so that a crash loses none
// of them. Each record, and the head, is framed as its length (4 bytes, little-endian),
// its payload and a CRC-32 of both, so that a record cut short or damaged by a crash is
// told from a whole one.

// The head of a journal: what the edits apply to.
struct JournalBase {
    enum class Kind : std::uint8_t { terrain = 1, map = 2 };
    Kind kind = Kind::terrain;
    // Empty for a document that has no file yet.
    std::string filePath;
    // The file when the journal began: its size, modification time and a hash of its bytes.
    std::uint64_t fileSize = 0;
    std::int64_t fileModifiedNs = 0;
    std::uint64_t fileHash = 0;
    // For a document with no file: the whole model, as its file's bytes.
    std::string model;

    bool operator==(const JournalBase&) const = default;
};

// What a record does to the document's history. An undo of a step made before the
// journal began (before the last save) carries that step's edit as it was done: the
// step goes below every step the journal holds, all of them undone then, and is the
// first to redo. Text, savedText and file hold the document's state beside its history,
// which no undo step changes: a text as typed, a text as its file holds it (read or
// saved), and the file the document belongs to. Replayed, each sets what it names.
enum class JournalStep : std::uint8_t { edit, editMergedIntoLast, undo, redo, text, savedText, file, undoBeforeStart };

// Whether the record sets state beside the history.
inline bool isStateRecord(JournalStep step)
{
    return step == JournalStep::text || step == JournalStep::savedText || step == JournalStep::file;
}

// Whether records of the step carry an edit.
inline bool carriesEdit(JournalStep step)
{
    return step == JournalStep::edit || step == JournalStep::editMergedIntoLast || step == JournalStep::undoBeforeStart;
}

struct JournalRecord {
    JournalStep step = JournalStep::edit;
    // An encoded edit or state; empty for undo and redo.
    std::string edit;

    bool operator==(const JournalRecord&) const = default;
};

// How many of the first `count` records are edits, undos and redos: the changes a user
// counts.
std::size_t historyRecordsIn(const std::vector<JournalRecord>& records, std::size_t count);

// The first bytes of every journal.
inline constexpr std::string_view journalMagic = "tolvek journal 1\n";

// The largest head or record read: a whole model or an edit of every cell, with room to
// spare. A larger length is damage, never an allocation.
inline constexpr std::size_t maxJournalRecordBytes = std::size_t(128) * 1024 * 1024;
// The largest journal file read.
inline constexpr std::size_t maxJournalFileBytes = std::size_t(1024) * 1024 * 1024;

// The journal's bytes are encodeJournalHead(base), then encodeJournalRecord(record) for
// each record.
std::string encodeJournalHead(const JournalBase& base);
std::string encodeJournalRecord(const JournalRecord& record);

// What a journal holds. A torn or corrupt tail is dropped at the last whole record:
// `damage` then tells why and `damageOffset` where the first dropped byte lies.
struct JournalContents {
    JournalBase base;
    std::vector<JournalRecord> records;
    std::string damage;
    std::size_t damageOffset = 0;
};

struct JournalRead {
    // Empty when even the head cannot be read.
    std::optional<JournalContents> contents;
    // Why not: the file could not be read ...
    std::optional<FileError> fileError;
    // ... or its bytes hold no journal head.
    std::string error;
};

JournalRead readJournal(std::string_view bytes);
JournalRead readJournalFile(const std::string& path);

// Reads a journal one record at a time, from its bytes or its file, so that a large one
// is never held whole: it holds one record at a time.
class JournalReader {
public:
    // Reads the head of the bytes, which must outlive the reader ...
    static JournalReader ofBytes(std::string_view bytes);
    // ... or of the file at `path`, which may hold at most maxJournalFileBytes.
    static JournalReader ofFile(const std::string& path);
    JournalReader(JournalReader&&) noexcept;
    JournalReader& operator=(JournalReader&&) noexcept;
    ~JournalReader();

    // Whether there is a head; else the file could not be read or its bytes hold none,
    // which fileError() or error() tell as readJournal does.
    bool hasHead() const { return base_.has_value(); }
    const JournalBase& base() const { return *base_; }
    const std::optional<FileError>& fileError() const { return fileError_; }
    const std::string& error() const { return error_; }

    // The next whole record, the reader's until the next call; null at the end, at damage
    // (which damage() then tells, as JournalContents does) or when the file cannot be read
    // on (fileError()).
    JournalRecord* next();
    // Where the record next() gave last begins.
    std::size_t recordOffset() const { return recordOffset_; }
    const std::string& damage() const { return damage_; }
    std::size_t damageOffset() const { return damageOffset_; }

private:
    JournalReader() = default;
    void readHead();
    // Reads the frame at `offset` into payload_; false with `damage` set when it is not
    // whole, or with fileError_ set when it cannot be read.
    bool readFrame(std::size_t offset, std::string& damage);
    bool readAt(std::size_t offset, std::size_t length, std::string& into);

    std::string_view bytes_;
    std::unique_ptr<InputFile> file_;
    std::size_t size_ = 0;
    std::size_t offset_ = 0;
    std::optional<JournalBase> base_;
    std::optional<FileError> fileError_;
    std::string error_;
    std::string payload_;
    JournalRecord record_;
    std::size_t recordOffset_ = 0;
    std::string damage_;
    std::size_t damageOffset_ = 0;
};

} // namespace core
