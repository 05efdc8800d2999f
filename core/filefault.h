#pragma once

#include "fileerror.h"

namespace core {

// Why a file could not be read or written, in the terms the windows tell the user.
enum class FileFault {
    missingFile,
    missingFolder,
    pathNotFolder,
    accessDenied,
    readOnlyDisk,
    diskFull,
    fileTooLarge,
    isFolder,
    notRegularFile,
    nameTooLong,
    diskError,
    changedWhileRead,
    other, // the system's own message says it
};

FileFault faultOf(const FileError& error, bool writing);

} // namespace core
