#include "fileio.h"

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

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::optional<FileError> readWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes)
{
    // Non-blocking, so that opening a pipe cannot hang; regular files ignore the flag.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errorFor(path, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return errorFor(path, code);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return errorFor(path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }
    if (std::size_t(info.st_size) > maxBytes) {
        ::close(fd);
        return errorFor(path, EFBIG);
    }
    // One byte more than the file holds, to see whether it grew since fstat.
    std::string content(std::size_t(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            if (content.size() > maxBytes)
                break;
            content.resize(std::min(maxBytes + 1, content.size() * 2));
        }
        const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int code = errno;
            ::close(fd);
            return errorFor(path, code);
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    ::close(fd);
    if (filled > maxBytes)
        return errorFor(path, EFBIG);
    content.resize(filled);
    bytes = std::move(content);
    return std::nullopt;
}

std::optional<FileError> writeFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::string target = resolveLinks(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            return errorFor(path, EISDIR);
        if (!S_ISREG(existing.st_mode))
            return errorFor(path, EINVAL);
        if (::access(target.c_str(), W_OK) != 0)
            return errorFor(path, errno);
    }

    const std::string folder = folderOf(target);
    std::string temporary = folder + "/." + nameOf(target) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return errorFor(path, errno);

    const auto fail = [&](int code) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return errorFor(path, code);
    };
    if (::fchmod(fd, exists ? existing.st_mode & 07777 : newFileMode()) != 0)
        return fail(errno);
    if (!writeAll(fd, bytes))
        return fail(errno);
    // The data must be on the disk before the rename makes it the file: a full disk
    // may only show here.
    if (::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return errorFor(path, code);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return errorFor(path, code);
    }
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return std::nullopt;
}

} // namespace core
