#pragma once

#include "fileerror.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace core {

// The bytes of a file given a piece at a time: each call gives the next piece, an empty
// one at the end.
using NextPiece = std::function<std::string_view()>;

// The pieces of `pieces` one after the other; the span must outlive the calls.
NextPiece piecesOf(std::span<const std::string_view> pieces);

// The file that `path` names once symbolic links are followed: the one a save replaces.
std::string resolveLinks(std::string path);

std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

// Sends a folder's entries to the disk; the error names `path`.
std::optional<FileError> syncFolder(const std::string& folder, const std::string& path);

// The new content of a file, written beside the file it replaces and given its place
// only when whole. Where the file system allows, it has no name until then, so that a
// process killed while writing leaves nothing behind; elsewhere it has its hidden name
// from the start, which tells which process made it. Discarded when it has not taken
// its place.
class NewFile {
public:
    NewFile() = default;
    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&&) = delete;
    NewFile(const NewFile&) = delete;
    ~NewFile();

    // Checks the target of `path`, `target` once links are followed: a folder, a file
    // that is not regular and one that cannot be written are refused. Errors name `path`.
    std::optional<FileError> prepare(const std::string& path, const std::string& target);
    // Opens the content, of the target's mode, or of the one the umask gives a new file.
    std::optional<FileError> open();
    std::optional<FileError> write(std::span<const std::string_view> pieces);
    std::optional<FileError> write(const NextPiece& nextPiece);
    // Sends the content to the disk.
    std::optional<FileError> sync();
    // Renames the content over its target, giving it its hidden name first.
    std::optional<FileError> takeTargetsPlace();
    void discard();

    int fd() const { return fd_; }
    const std::string& target() const { return target_; }
    bool targetExisted() const { return targetExisted_; }
    // Where the content is named beside the target before it takes its place.
    const std::string& hiddenPath() const { return hiddenPath_; }

private:
    std::optional<FileError> errorFor(int code) const;

    std::string path_;
    std::string target_;
    std::string hiddenPath_;
    mode_t mode_ = 0;
    int fd_ = -1;
    bool targetExisted_ = false;
    bool named_ = false;
    bool placed_ = false;
};

// Writes `pieces` as the new content of `target` (the file `path` names once links are
// followed), sends it to the disk and gives it the target's place; errors name `path`.
// The folder is not synced: that is the caller's to do, or to skip.
std::optional<FileError> placeNewFile(const std::string& path, const std::string& target, std::span<const std::string_view> pieces);
std::optional<FileError> placeNewFile(const std::string& path, const std::string& target, const NextPiece& nextPiece);

} // namespace core
