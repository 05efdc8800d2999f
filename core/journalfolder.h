#pragma once

#include "fileerror.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace core {

// The edit journals in a program's state folder. Each is named for the process that
// writes it, "<kind>-<pid>-<start time>-<serial>.journal", so that no document's path
// shapes a name, and a journal that a process which has ended left behind is told from
// one still being written.

// The path of a journal no other process or call is given, in `folder`.
std::string newJournalPath(const std::string& folder, std::string_view kind);

struct JournalFile {
    std::string path;
    // When it was last written: the time of its last edit.
    std::int64_t modifiedNs = 0;
};

// The journals in `folder` whose process has ended, the most recently written first;
// none when the folder cannot be read.
std::vector<JournalFile> abandonedJournals(const std::string& folder);

// The journals in `folder` that other processes still running write: the unsaved
// changes of documents open in other programs; none when the folder cannot be read.
std::vector<JournalFile> othersLiveJournals(const std::string& folder);

// Moves a journal out of the way of the next search, into the "set-aside" folder beside
// it, where it stays until the user deletes it. The path it now has, or why not.
std::variant<std::string, FileError> setJournalAside(const std::string& path);

} // namespace core
