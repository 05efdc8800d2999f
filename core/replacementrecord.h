#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// One file of a replacement of several files at once.
struct ReplacedFile {
    std::string target; // the file replaced, links followed
    std::string staged; // its new content, beside it, until it takes the target's place
    std::string backup; // its old content, kept beside it; empty when it did not exist
};

// The record that a replacement of several files writes before it changes anything,
// and keeps on the disk while it runs, so that a crash in its midst can be undone:
// where each file is, and where its new and its old content are kept. Files of the record's own folder are written by name, others by
// their whole path, so that the folder may be moved.
std::string formatReplacementRecord(const std::vector<ReplacedFile>& files, const std::string& recordFolder);

// The files of a record; nothing when it is not one.
std::optional<std::vector<ReplacedFile>> parseReplacementRecord(std::string_view bytes, const std::string& recordFolder);

} // namespace core
