#pragma once

#include <functional>
#include <sys/types.h>

namespace core {

// The system calls by which saves put files in place, gathered so that tests can make
// any one of them fail, or stop the process there, or take away unnamed files.
struct FileSystemCalls {
    // open(folder, O_TMPFILE | flags, mode): a file of the folder's file system with no name.
    std::function<int(const char* folder, int flags, mode_t mode)> openUnnamed;
    // linkat with AT_SYMLINK_FOLLOW: gives `from` a second name, or the unnamed file
    // behind "/proc/self/fd/N" its first.
    std::function<int(const char* from, const char* to)> link;
    std::function<int(const char* from, const char* to)> rename;
    // fsync of an open folder: sends its entries, the names a save gave, to the disk.
    std::function<int(int folderFd)> syncFolder;
};

// The calls every save makes; the system's own unless a test changed them.
FileSystemCalls& fileSystemCalls();

// The system's own calls.
FileSystemCalls systemFileCalls();

} // namespace core
