/*
 * Turns a file error into one line of text, the path followed by a reason a user can act on. Both
 * public functions go through reason(), which has core::faultOf sort the error, told whether the
 * file was being read or written, and picks the words for that fault. Two faults look further than
 * the error itself: a missing folder is named from the path, and a file that is not regular is
 * looked up on the disk again.
 */
#include "filemessages.h"

#include "filefault.h"
#include "fileio.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

// A bare name has no parent: "maps/a.map" gives "maps", "a.map" gives ".".
std::string folderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// What the path is instead of a regular file.
std::string kindOf(const std::string& path)
{
    // stat follows links, so a link to a pipe is told as a pipe. If the path is gone by now, the
    // general wording is used.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return "not a regular file";
    if (S_ISFIFO(info.st_mode))
        return "a named pipe, not a regular file";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return "a device, not a regular file";
    if (S_ISSOCK(info.st_mode))
        return "a socket, not a regular file";
    return "not a regular file";
}

std::string reason(const core::FileError& error, bool writing)
{
    // A limit of 0 in the error means that none was recorded, and the general one is named.
    const std::size_t maxBytes = error.maxBytes != 0 ? error.maxBytes : core::maxReadBytes;
    switch (core::faultOf(error, writing)) {
    case core::FileFault::missingFile:
        return "no such file";
    case core::FileFault::missingFolder:
        return "the folder " + folderOf(error.path) + " does not exist";
    case core::FileFault::pathNotFolder:
        return "a part of the path is not a folder";
    case core::FileFault::accessDenied:
        return "permission denied";
    case core::FileFault::readOnlyDisk:
        return "the disk is read-only";
    case core::FileFault::diskFull:
        return "the disk is full";
    case core::FileFault::fileTooLarge:
        // The shift gives whole megabytes, rounded down: 67108864 bytes are told as 64 MB.
        return "the file is larger than " + std::to_string(maxBytes >> 20) + " MB (" + std::to_string(maxBytes) + " bytes), the most that is read";
    case core::FileFault::isFolder:
        return "it is a folder, not a file";
    case core::FileFault::notRegularFile:
        return "it is " + kindOf(error.path);
    case core::FileFault::nameTooLong:
        return "the name is too long";
    case core::FileFault::diskError:
        return "the disk could not be read or written (input/output error)";
    case core::FileFault::changedWhileRead:
        return "the file changed while it was read";
    case core::FileFault::other:
        break;
    }
    // Reached for a fault without words of its own: the system's message is used.
    return error.code.message();
}

} // namespace

std::string describe(const core::FileError& error)
{
    return error.path + ": " + reason(error, false);
}

std::string describeWrite(const core::FileError& error)
{
    return error.path + ": " + reason(error, true);
}
