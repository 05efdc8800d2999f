/*
 * Wraps four system calls in replaceable functions that leave errno for the caller to read.
 */
#include "filesystemcalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace core {

FileSystemCalls systemFileCalls()
{
    return {
        [](const char* folder, int flags, mode_t mode) { return ::open(folder, O_TMPFILE | flags, mode); },
        [](const char* from, const char* to) { return ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW); },
        [](const char* from, const char* to) { return ::rename(from, to); },
        [](int folderFd) { return ::fsync(folderFd); },
    };
}

FileSystemCalls& fileSystemCalls()
{
    // Made on the first call and returned by reference, so a function replaced here serves later
    // callers too.
    static FileSystemCalls calls = systemFileCalls();
    return calls;
}

} // namespace core
