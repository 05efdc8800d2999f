#pragma once

#include "journal.h"
#include "journalbase.h"

#include <cstdint>
#include <optional>
#include <string>

namespace core {

// The file a document read or last wrote, as it was then: its path, size, modification
// time and the hash of its bytes, as a journal's base records them. A later look tells
// whether the file on the disk is still that one, or another program changed it.
class FileIdentity {
public:
    // No file.
    FileIdentity() = default;
    // The file a journal's base describes.
    explicit FileIdentity(JournalBase base);
    // The file at `path` as it is now. When it cannot be read whole, only its path is
    // known, and every look at it matches.
    static FileIdentity of(const std::string& path);

    // Absolute and normal; empty for no file.
    const std::string& path() const { return base_.filePath; }
    // Whether its size, time and hash are known.
    bool known() const { return known_; }
    // As a journal's base, for a journal that begins on this file.
    const JournalBase& base() const { return base_; }

    // Whether the file on the disk is still this one: the same size and time, and the
    // same hash where those match.
    BaseMatch matchNow() const;
    // Whether the file on the disk has this one's size and time, or it cannot be looked
    // at: the quick look that tells most changes without reading the file.
    bool sizeAndTimeHoldNow() const;
    // The same file: path, size, time and hash.
    bool sameAs(const FileIdentity& other) const;
    // The same bytes, whatever the time: size and hash.
    bool sameBytesAs(const FileIdentity& other) const;
    // When the file was modified, in nanoseconds since the epoch.
    std::int64_t modifiedNs() const { return base_.fileModifiedNs; }

private:
    JournalBase base_;
    bool known_ = false;
};

// A path as the identities and journals name files: absolute and normal.
std::string identityPath(const std::string& path);

} // namespace core
