#include "fileio.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

FileError errorFor(const std::string& path, int code)
{
    return FileError{path, std::error_code(code, std::generic_category())};
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the file that is really written.
std::string resolveLinks(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(4096, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0)
            return path;
        target.resize(std::size_t(length));
        path = target.front() == '/' ? target : folderOf(path) + "/" + target;
    }
    return path;
}

// Writes the bytes of a new file that come at `offset`, and moves it past them. Each
// megabyte is sent on to the disk as soon as it is written, so that the sync that
// follows has less left to wait for.
bool writeAll(int fd, std::string_view bytes, off_t& offset)
{
    constexpr std::size_t chunk = std::size_t(1) << 20;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), std::min(bytes.size(), chunk));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
#ifdef SYNC_FILE_RANGE_WRITE
        ::sync_file_range(fd, offset, off_t(written), SYNC_FILE_RANGE_WRITE);
#endif
        offset += off_t(written);
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// The umask, read once without changing it: setting it to learn it would give a file
// made meanwhile by another thread the wrong mode. Where it cannot be read, new files
// are kept to their owner.
mode_t processUmask()
{
    static const mode_t mask = [] {
        constexpr mode_t ownerOnly = 077;
        const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return ownerOnly;
        std::string status(8192, '\0');
        const ssize_t length = ::read(fd, status.data(), status.size());
        ::close(fd);
        status.resize(length > 0 ? std::size_t(length) : 0);
        const std::size_t line = status.find("\nUmask:");
        const std::size_t digits = line == std::string::npos ? line : status.find_first_not_of(" \t", line + 7);
        unsigned value = 0;
        if (digits == std::string::npos
            || std::from_chars(status.data() + digits, status.data() + status.size(), value, 8).ec != std::errc())
            return ownerOnly;
        return mode_t(value & 0777);
    }();
    return mask;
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
        return errorFor(path, refusal);
    }
    size_ = std::size_t(info.st_size);
    return std::nullopt;
}

std::optional<std::size_t> InputFile::readAt(std::size_t offset, char* into, std::size_t length) const
{
    std::size_t filled = 0;
    while (filled < length) {
        const ssize_t got = ::pread(fd_, into + filled, length - filled, off_t(offset + filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            int none = 0;
            failure_.compare_exchange_strong(none, errno);
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    return filled;
}

FileError InputFile::error() const
{
    const int failure = failure_;
    return errorFor(path_, failure != 0 ? failure : EIO);
}

std::optional<FileError> InputFile::readAll(std::string& bytes) const
{
    // One byte more than the file holds, to see whether it grew since it was opened.
    std::string content(size_ + 1, '\0');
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
        return errorFor(path_, EFBIG);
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

namespace {

// A new file content written beside its target, waiting to be renamed over it.
struct StagedFile {
    std::string path;
    std::string target;
    std::string temporary;
    int fd = -1;
};

void discard(StagedFile& staged)
{
    if (staged.fd >= 0)
        ::close(staged.fd);
    staged.fd = -1;
    ::unlink(staged.temporary.c_str());
}

std::optional<FileError> stage(const std::string& path, std::span<const std::string_view> pieces, StagedFile& staged)
{
    staged.path = path;
    staged.target = resolveLinks(path);
    struct stat existing {};
    const bool exists = ::stat(staged.target.c_str(), &existing) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            return errorFor(path, EISDIR);
        if (!S_ISREG(existing.st_mode))
            return errorFor(path, EINVAL);
        if (::access(staged.target.c_str(), W_OK) != 0)
            return errorFor(path, errno);
    }
    staged.temporary = folderOf(staged.target) + "/." + nameOf(staged.target) + ".XXXXXX";
    staged.fd = ::mkstemp(staged.temporary.data());
    if (staged.fd < 0)
        return errorFor(path, errno);
    off_t offset = 0;
    const auto writePieces = [&] {
        return std::all_of(pieces.begin(), pieces.end(), [&](std::string_view piece) { return writeAll(staged.fd, piece, offset); });
    };
    if (::fchmod(staged.fd, exists ? existing.st_mode & 07777 : 0666 & ~processUmask()) != 0 || !writePieces()) {
        const int code = errno;
        discard(staged);
        return errorFor(path, code);
    }
    return std::nullopt;
}

// Closes the staged file, whose data is on the disk, and renames it over its target.
std::optional<FileError> commit(StagedFile& staged)
{
    const int closed = ::close(staged.fd);
    staged.fd = -1;
    if (closed != 0 || ::rename(staged.temporary.c_str(), staged.target.c_str()) != 0) {
        const int code = errno;
        ::unlink(staged.temporary.c_str());
        return errorFor(staged.path, code);
    }
    return std::nullopt;
}

void syncFolder(const std::string& target)
{
    const int folderFd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

} // namespace

std::optional<FileError> writeFileAtomically(const std::string& path, std::string_view bytes)
{
    return writeFileAtomically(path, std::span(&bytes, 1));
}

std::optional<FileError> writeFileAtomically(const std::string& path, std::span<const std::string_view> pieces)
{
    StagedFile staged;
    if (auto error = stage(path, pieces, staged))
        return error;
    // The data must be on the disk before the rename makes it the file: a full disk
    // may only show here.
    if (::fsync(staged.fd) != 0) {
        const int code = errno;
        discard(staged);
        return errorFor(path, code);
    }
    if (auto error = commit(staged))
        return error;
    syncFolder(staged.target);
    return std::nullopt;
}

std::optional<FileError> writeFilesAtomically(const std::vector<FileContent>& files)
{
    std::vector<StagedFile> staged(files.size());
    const auto discardAll = [&] {
        for (StagedFile& file : staged)
            if (file.fd >= 0)
                discard(file);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string_view bytes = files[i].bytes;
        if (auto error = stage(files[i].path, std::span(&bytes, 1), staged[i])) {
            discardAll();
            return error;
        }
    }
    // One synchronisation of the file system instead of one per file.
    if (!staged.empty() && ::syncfs(staged.front().fd) != 0) {
        const int code = errno;
        discardAll();
        return errorFor(files.front().path, code);
    }
    for (StagedFile& file : staged) {
        if (auto error = commit(file)) {
            discardAll();
            return error;
        }
    }
    if (!staged.empty())
        syncFolder(staged.front().target);
    return std::nullopt;
}

} // namespace core
