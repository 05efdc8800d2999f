#include "newfile.h"

#include "filesystemcalls.h"
#include "hiddenfiles.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

FileError fileError(const std::string& path, int code)
{
    return FileError{path, std::error_code(code, std::generic_category())};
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

// Writes the bytes of a new file that come at `offset`, and moves it past them. Each
// megabyte is sent on to the disk as soon as it is written, so that the sync that
// follows has less left to wait for; `sent` is where the bytes not sent yet begin.
bool writeAll(int fd, std::string_view bytes, off_t& offset, off_t& sent)
{
    constexpr std::size_t chunk = std::size_t(1) << 19;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), std::min(bytes.size(), chunk));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        offset += off_t(written);
        bytes.remove_prefix(std::size_t(written));
        if (offset - sent >= off_t(chunk)) {
#ifdef SYNC_FILE_RANGE_WRITE
            ::sync_file_range(fd, sent, offset - sent, SYNC_FILE_RANGE_WRITE);
#endif
            sent = offset;
        }
    }
    return true;
}

// Gives a name to an open file that has none: linkat through /proc, which unlike
// AT_EMPTY_PATH needs no privilege.
int nameUnnamed(int fd, const std::string& name)
{
    return fileSystemCalls().link(("/proc/self/fd/" + std::to_string(fd)).c_str(), name.c_str());
}

} // namespace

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

std::optional<FileError> syncFolder(const std::string& folder, const std::string& path)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fileError(path, errno);
    const int synced = fileSystemCalls().syncFolder(fd);
    const int code = errno;
    ::close(fd);
    if (synced != 0)
        return fileError(path, code);
    return std::nullopt;
}

NewFile::NewFile(NewFile&& other) noexcept
    : path_(std::move(other.path_))
    , target_(std::move(other.target_))
    , hiddenPath_(std::move(other.hiddenPath_))
    , mode_(other.mode_)
    , fd_(other.fd_)
    , targetExisted_(other.targetExisted_)
    , named_(other.named_)
    , placed_(other.placed_)
{
    other.fd_ = -1;
    other.named_ = false;
}

NewFile::~NewFile()
{
    discard();
}

std::optional<FileError> NewFile::errorFor(int code) const
{
    return fileError(path_, code);
}

std::optional<FileError> NewFile::prepare(const std::string& path, const std::string& target)
{
    path_ = path;
    target_ = target;
    hiddenPath_ = folderOf(target_) + "/" + hiddenNameFor(nameOf(target_), HiddenKind::newContent);
    struct stat existing {};
    targetExisted_ = ::stat(target_.c_str(), &existing) == 0;
    mode_ = targetExisted_ ? existing.st_mode & 07777 : 0666 & ~processUmask();
    if (targetExisted_) {
        if (S_ISDIR(existing.st_mode))
            return errorFor(EISDIR);
        if (!S_ISREG(existing.st_mode))
            return errorFor(EINVAL);
        if (::access(target_.c_str(), W_OK) != 0)
            return errorFor(errno);
    }
    return std::nullopt;
}

std::optional<FileError> NewFile::open()
{
    static const bool procMounted = ::access("/proc/self/fd", X_OK) == 0;
    if (procMounted) {
        fd_ = fileSystemCalls().openUnnamed(folderOf(target_).c_str(), O_WRONLY | O_CLOEXEC, 0600);
        // Older kernels take O_TMPFILE for a folder to open; some file systems have no
        // unnamed files.
        if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR)
            return errorFor(errno);
    }
    if (fd_ < 0) {
        fd_ = ::open(hiddenPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ < 0)
            return errorFor(errno);
        named_ = true;
    }
    if (::fchmod(fd_, mode_) != 0)
        return errorFor(errno);
    return std::nullopt;
}

NextPiece piecesOf(std::span<const std::string_view> pieces)
{
    return [pieces, next = std::size_t(0)]() mutable {
        while (next < pieces.size() && pieces[next].empty())
            ++next;
        return next < pieces.size() ? pieces[next++] : std::string_view();
    };
}

std::optional<FileError> NewFile::write(std::span<const std::string_view> pieces)
{
    return write(piecesOf(pieces));
}

std::optional<FileError> NewFile::write(const NextPiece& nextPiece)
{
    off_t offset = 0;
    off_t sent = 0;
    for (std::string_view piece = nextPiece(); !piece.empty(); piece = nextPiece())
        if (!writeAll(fd_, piece, offset, sent))
            return errorFor(errno);
    return std::nullopt;
}

std::optional<FileError> NewFile::sync()
{
    if (::fsync(fd_) != 0)
        return errorFor(errno);
    return std::nullopt;
}

std::optional<FileError> NewFile::takeTargetsPlace()
{
    if (!named_) {
        if (nameUnnamed(fd_, hiddenPath_) != 0)
            return errorFor(errno);
        named_ = true;
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 || fileSystemCalls().rename(hiddenPath_.c_str(), target_.c_str()) != 0)
        return errorFor(errno);
    placed_ = true;
    return std::nullopt;
}

std::optional<FileError> placeNewFile(const std::string& path, const std::string& target, std::span<const std::string_view> pieces)
{
    return placeNewFile(path, target, piecesOf(pieces));
}

std::optional<FileError> placeNewFile(const std::string& path, const std::string& target, const NextPiece& nextPiece)
{
    NewFile file;
    if (auto error = file.prepare(path, target))
        return error;
    if (auto error = file.open())
        return error;
    if (auto error = file.write(nextPiece))
        return error;
    // The data must be on the disk before the rename makes it the file: a full disk
    // may only show here.
    if (auto error = file.sync())
        return error;
    return file.takeTargetsPlace();
}

void NewFile::discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (named_ && !placed_)
        ::unlink(hiddenPath_.c_str());
    named_ = false;
}

} // namespace core
