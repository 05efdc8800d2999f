#pragma once

#include "fileerror.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace core {

struct FileContent {
    std::string path;
    std::string bytes;
};

// Why a replacement of several files failed, and what it left on the disk.
struct ReplacementFailure {
    FileError error;
    // The files that hold their new content all the same, because their old content
    // could not be put back; every other file is as it was. The next save into the
    // folder, or the next start of a program that reads it, tries again.
    std::vector<std::string> replaced;
    // Why putting back failed; nothing when every file is as it was.
    std::optional<FileError> putBackError;
};

// Replaces several files at once, all or nothing, across failures and crashes alike.
// Each new content is written beside its target and the disk is synchronised once; a
// record of the replacement goes to the first file's folder; each old file keeps a
// hidden second name while the new ones are renamed over them, and is put back on a
// failure. Only once every new file is in place does the record say so, and the old
// contents go. Errors name the first file that failed.
// Once `stop` becomes true, a replacement that is not yet whole stops and puts the old
// files back; its error is then ECANCELED, naming the first file.
std::optional<ReplacementFailure> writeFilesAtomically(const std::vector<FileContent>& files, const std::atomic<bool>* stop = nullptr);

// Puts back the old files of the replacements in `folder` that a process which has
// ended left unfinished, and removes what its saves left there. Every save into a
// folder does this first; a program does it at its start for the folders it reads.
std::optional<ReplacementFailure> recoverInterruptedSaves(const std::string& folder);

} // namespace core
