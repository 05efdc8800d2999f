#pragma once

#include "fileerror.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Larger files are refused: no file of the game comes near, and reading one must
// neither exhaust memory nor keep the user waiting.
inline constexpr std::size_t maxReadBytes = 64u * 1024 * 1024;

// Reads a whole regular file into `bytes`. Folders, devices and pipes are refused.
std::optional<FileError> readWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes = maxReadBytes);

// Replaces the file at `path` by `bytes`, or creates it. The bytes go to a temporary
// file in the same folder, which is flushed to the disk and then renamed over the
// target, so the old file stays whole until the new one is complete. A symbolic link
// is followed: its target is replaced and the link kept. On failure nothing changes.
std::optional<FileError> writeFileAtomically(const std::string& path, std::string_view bytes);

struct FileContent {
    std::string path;
    std::string bytes;
};

// Replaces several files at once: each is written beside its target and the disk is
// synchronised once; only when every one is complete are they renamed over their
// targets. On a failure no file changes, and the error names the first that failed.
std::optional<FileError> writeFilesAtomically(const std::vector<FileContent>& files);

} // namespace core
