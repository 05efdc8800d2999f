#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The hidden files that saves make beside the files they replace: new contents waiting
// to take a file's place, old contents kept until a replacement is whole, and the
// records of replacements. Each is named for the process that made it, so that a later
// save can tell those that a process which has ended left behind.
enum class HiddenKind { newContent, oldContent, replacement, replacementDone };

// ".<name>.<pid>-<start time>-<serial>.<kind>": a name no other call of this or any
// other process gives.
std::string hiddenNameFor(std::string_view name, HiddenKind kind);

// The same name for another kind of file.
std::string withKind(std::string_view hiddenName, HiddenKind kind);

struct HiddenFile {
    std::string name;
    HiddenKind kind;
    bool ours; // made by this process
    bool processGone; // made by a process that has ended
};

// The hidden files of saves in `folder`; none when it cannot be read.
std::vector<HiddenFile> hiddenFilesIn(const std::string& folder);

// Removes the new contents in `folder` whose process ended before they took a file's place.
void removeLeftoverNewContents(const std::string& folder);

} // namespace core
