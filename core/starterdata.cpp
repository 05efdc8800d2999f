#include "starterdata.h"

#include <filesystem>
#include <vector>

namespace core {
namespace {

namespace fs = std::filesystem;

// The starter files, as paths relative to the starter data's folder.
std::vector<fs::path> starterFiles(const fs::path& from, std::error_code& error)
{
    std::vector<fs::path> files;
    for (auto entry = fs::recursive_directory_iterator(from, error); !error && entry != fs::recursive_directory_iterator();
         entry.increment(error)) {
        if (entry->is_regular_file(error))
            files.push_back(entry->path().lexically_relative(from));
    }
    return files;
}

GameFolderFault faultOf(GameFolderFault::Kind kind, const fs::path& path, std::error_code code = {})
{
    return {kind, {path.string(), code}};
}

} // namespace

std::optional<std::string> starterDataFolder(const std::string& programFolder)
{
    for (const char* const place : {"/../starter-data", "/../share/tolvek/starter-data"}) {
        const fs::path folder = fs::path(programFolder + place).lexically_normal();
        std::error_code ignored;
        if (fs::is_directory(folder / "data", ignored))
            return folder.string();
    }
    return std::nullopt;
}

std::optional<GameFolderFault> makeGameFolder(const std::string& programFolder, const std::string& folder)
{
    using Kind = GameFolderFault::Kind;
    const auto from = starterDataFolder(programFolder);
    if (!from)
        return faultOf(Kind::noStarterData, programFolder);
    std::error_code error;
    const std::vector<fs::path> files = starterFiles(*from, error);
    if (error)
        return faultOf(Kind::unreadable, *from, error);
    const fs::path to = folder;
    for (const fs::path& file : files) {
        const fs::path parent = (to / file).parent_path();
        if (fs::exists(parent, error) && !fs::is_directory(parent, error))
            return faultOf(Kind::notAFolder, parent);
        const auto type = fs::symlink_status(to / file, error).type();
        if (type == fs::file_type::not_found)
            continue;
        if (error)
            return faultOf(Kind::unreadable, to / file, error);
        return faultOf(Kind::alreadyThere, to / file);
    }
    error.clear();
    for (const fs::path& file : files) {
        fs::create_directories((to / file).parent_path(), error);
        if (!error)
            fs::copy_file(fs::path(*from) / file, to / file, fs::copy_options::none, error);
        if (error)
            return faultOf(Kind::unwritable, to / file, error);
    }
    return std::nullopt;
}

} // namespace core
