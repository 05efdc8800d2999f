/*
 * Tries two places relative to the program's folder, in order, and takes the first that contains a
 * data folder.
 */
#include "starterdata.h"

#include <filesystem>

std::optional<std::string> starterDataFolder(const std::string& programFolder)
{
    for (const char* const place : {"/../starter-data", "/../share/tolvek/starter-data"}) {
        const std::filesystem::path folder = std::filesystem::path(programFolder + place).lexically_normal();
        // With an error code is_directory does not throw; a failed look counts as absent.
        std::error_code ignored;
        if (std::filesystem::is_directory(folder / "data", ignored))
            return folder.string();
    }
    return std::nullopt;
}
