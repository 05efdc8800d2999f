#include "fileio.h"

#include "filereplacement.h"
#include "newfile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

FileError errorFor(const std::string& path, int code)
{
    return FileError{path, std::error_code(code, std::generic_category())};
}

FileError tooLarge(const std::string& path, std::size_t maxBytes)
{
    FileError error = errorFor(path, EFBIG);
    error.maxBytes = maxBytes;
    return error;
}

} // namespace

InputFile::~InputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<FileError> InputFile::open(const std::string& path, std::size_t maxBytes)
{
    path_ = path;
    maxBytes_ = maxBytes;
    // Non-blocking, so that opening a pipe cannot hang; regular files ignore the flag.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0)
        return errorFor(path, errno);
    struct stat info {};
    int refusal = 0;
    if (::fstat(fd_, &info) != 0)
        refusal = errno;
    else if (!S_ISREG(info.st_mode))
        refusal = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    else if (std::size_t(info.st_size) > maxBytes)
        refusal = EFBIG;
    if (refusal != 0) {
        ::close(fd_);
        fd_ = -1;
        return refusal == EFBIG ? tooLarge(path, maxBytes) : errorFor(path, refusal);
    }
    size_ = std::size_t(info.st_size);
    return std::nullopt;
}

// pread takes its own offset and moves no shared file position, so threads can read through the
// one descriptor.
std::optional<std::size_t> InputFile::readAt(std::size_t offset, char* into, std::size_t length) const
{
    std::size_t filled = 0;
    while (filled < length) {
        const ssize_t got = ::pread(fd_, into + filled, length - filled, off_t(offset + filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            int none = 0;
            // Stores the code only while none is stored, so with several threads the first failure
            // is kept.
            failure_.compare_exchange_strong(none, errno);
            return std::nullopt;
        }
        // Zero bytes means the end of the file; the caller gets the shorter count.
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    return filled;
}

FileError InputFile::error() const
{
    const int failure = failure_;
    // With no read error recorded, the caller must have met fewer bytes than it expected, so the
    // file counts as changed.
    return failure != 0 ? errorFor(path_, failure) : FileError{path_, changedWhileRead()};
}

std::optional<FileError> InputFile::readAll(std::string& bytes) const
{
    // One byte more than the file holds, to see whether it grew since it was opened.
    std::string content;
    content.resize(size_ + 1);
    std::size_t filled = 0;
    while (true) {
        const auto got = readAt(filled, content.data() + filled, content.size() - filled);
        if (!got)
            return error();
        filled += *got;
        if (filled < content.size() || content.size() > maxBytes_)
            break;
        content.resize(std::min(maxBytes_ + 1, content.size() * 2));
    }
    if (filled > maxBytes_)
        return tooLarge(path_, maxBytes_);
    content.resize(filled);
    bytes = std::move(content);
    return std::nullopt;
}

std::optional<FileError> readWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes)
{
    InputFile file;
    if (auto error = file.open(path, maxBytes))
        return error;
    return file.readAll(bytes);
}

std::optional<FileError> writeFileAtomically(const std::string& path, std::string_view bytes)
{
    // The span points at the parameter itself, which lives until the call returns.
    return writeFileAtomically(path, std::span(&bytes, 1));
}

std::optional<FileError> writeFileAtomically(const std::string& path, std::span<const std::string_view> pieces)
{
    return writeFileAtomically(path, piecesOf(pieces));
}

std::optional<FileError> writeFileAtomically(const std::string& path, const NextPiece& nextPiece)
{
    const std::string target = resolveLinks(path);
    // What a crash left in the folder goes first. A replacement that cannot be undone
    // is for the programs to report; this save goes on.
    recoverInterruptedSaves(folderOf(target));
    if (auto error = placeNewFile(path, target, nextPiece))
        return error;
    // The file has its new content now, but until the folder is on the disk a power cut
    // may bring the old one back: the save has not succeeded.
    return syncFolder(folderOf(target), path);
}

} // namespace core
