/*
 * Sorts the error code of a failed file operation into a FileFault, and supplies the one code that
 * stands for no system error, changedWhileRead.
 */
#include "filefault.h"

#include <cerrno>

namespace core {
namespace {

class FileChangeCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "file change"; }
    std::string message(int) const override { return "the file changed while it was read"; }
};

} // namespace

std::error_code changedWhileRead()
{
    // Categories compare by address, so all these codes must share this one object to be equal.
    static const FileChangeCategory category;
    return {1, category};
}

FileFault faultOf(const FileError& error, bool writing)
{
    // Tested before the switch, which sees only the number: this code's 1 is also EPERM on Linux.
    if (error.code == changedWhileRead())
        return FileFault::changedWhileRead;
    switch (error.code.value()) {
    case ENOENT:
        // Writing creates a missing file, so here the folder must be what is missing.
        return writing ? FileFault::missingFolder : FileFault::missingFile;
    case ENOTDIR:
        return FileFault::pathNotFolder;
    case EACCES:
    case EPERM:
        return FileFault::accessDenied;
    case EROFS:
        return FileFault::readOnlyDisk;
    case ENOSPC:
    case EDQUOT:
        return FileFault::diskFull;
    case EFBIG:
        // A write beyond the file-size limit is a full disk to the user.
        return writing ? FileFault::diskFull : FileFault::fileTooLarge;
    case EISDIR:
        return FileFault::isFolder;
    case EINVAL:
        return FileFault::notRegularFile;
    case ENAMETOOLONG:
        return FileFault::nameTooLong;
    case EIO:
        return FileFault::diskError;
    default:
        return FileFault::other;
    }
}

} // namespace core
