#pragma once

#include <string>

namespace core {

// Whether another running program of the suite holds unsaved changes of the file at
// `path`: one of the journals that other live processes write in `stateFolder` begins
// on that file.
bool unsavedElsewhere(const std::string& stateFolder, const std::string& path);

} // namespace core
