#pragma once

#include "fileerror.h"

#include <string>

// "PATH: why" for a file that could not be read, in the user's terms: not a regular file,
// a folder, too large (with the limit) ...
std::string describe(const core::FileError& error);

// "PATH: why" for a file that could not be written; a missing folder is named.
std::string describeWrite(const core::FileError& error);
