#pragma once

#include "fileerror.h"

#include <optional>
#include <string>

namespace core {

// The folder of the starter data that a new game folder gets, for a program in
// `programFolder`: beside it as the build lays it out (starter-data beside bin), else
// where the suite is installed (share/tolvek/starter-data beside bin). Nothing when
// neither holds it.
std::optional<std::string> starterDataFolder(const std::string& programFolder);

// Why a folder could not be made a game folder. The error's path is the program folder
// without starter data, the starter data that could not be read, the starter file or
// folder already in the way, or the file that could not be written.
struct GameFolderFault {
    enum class Kind { noStarterData, unreadable, notAFolder, alreadyThere, unwritable };
    Kind kind;
    FileError error;
};

// Copies the starter data of a program in `programFolder` into `folder`, which may exist
// already. It writes over nothing: when any starter file is there, or a file stands where
// a starter folder goes, it writes none of them; a copy that fails midway takes back
// what it wrote.
std::optional<GameFolderFault> makeGameFolder(const std::string& programFolder, const std::string& folder);

} // namespace core
