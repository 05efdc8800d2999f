#pragma once

#include "fileerror.h"
#include "newfile.h"

#include <atomic>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace core {

// The size of the pieces a large file is read or written in: they stay in the
// processor's caches.
inline constexpr std::size_t filePieceBytes = std::size_t(64) << 10;

// Larger files are refused: no file of the game comes near, and reading one must
// neither exhaust memory nor keep the user waiting.
inline constexpr std::size_t maxReadBytes = 64u * 1024 * 1024;

// Reads a whole regular file into `bytes`. Folders, devices and pipes are refused.
std::optional<FileError> readWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes = maxReadBytes);

// A regular file opened for reading a piece at a time, from several threads at once,
// so that a large file need not be held whole in memory.
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Opens `path` with the checks of readWholeFile.
    std::optional<FileError> open(const std::string& path, std::size_t maxBytes = maxReadBytes);

    // The size when the file was opened.
    std::size_t size() const { return size_; }

    // Reads up to `length` bytes from `offset` into `into`; returns how many, fewer at the
    // end of the file, or nothing on a read error, which error() then tells.
    std::optional<std::size_t> readAt(std::size_t offset, char* into, std::size_t length) const;

    // Reads the whole file into `bytes`, as readWholeFile does.
    std::optional<FileError> readAll(std::string& bytes) const;

    // The first read error, or the file's having changed while it was read.
    FileError error() const;

private:
    std::string path_;
    int fd_ = -1;
    std::size_t size_ = 0;
    std::size_t maxBytes_ = 0;
    mutable std::atomic<int> failure_{0};
};

// Replaces the file at `path` by `bytes`, or creates it. The bytes go to a file of the
// same folder that has no name where the file system allows, which is flushed to the
// disk and only then named and renamed over the target, so the old file stays whole
// until the new one is complete and a process killed meanwhile leaves nothing behind.
// What a crash left in the folder is cleared first (recoverInterruptedSaves). A
// symbolic link is followed: its target is replaced and the link kept. The mode of a
// replaced file is kept. On failure nothing changes, but for one: when the folder
// cannot be synced after the rename, the file holds the new bytes and the error is
// returned all the same, since a power cut could still bring back the old file.
std::optional<FileError> writeFileAtomically(const std::string& path, std::string_view bytes);

// The same for bytes given in pieces, written one after the other.
std::optional<FileError> writeFileAtomically(const std::string& path, std::span<const std::string_view> pieces);
std::optional<FileError> writeFileAtomically(const std::string& path, const NextPiece& nextPiece);

} // namespace core
