#pragma once

#include <optional>
#include <string>

// The folder of the starter data that a new game folder gets, for a program in
// `programFolder`: beside it as the build lays it out (starter-data beside bin), else
// where the suite is installed (share/tolvek/starter-data beside bin). Nothing when
// neither holds it.
std::optional<std::string> starterDataFolder(const std::string& programFolder);
