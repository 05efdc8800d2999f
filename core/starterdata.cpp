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

// The folders of `folder`'s path that do not exist yet, the outermost first.
std::vector<fs::path> missingFolders(const fs::path& folder)
{
    std::vector<fs::path> missing;
    std::error_code ignored;
    for (fs::path step = folder; !step.empty() && !fs::exists(step, ignored); step = step.parent_path()) {
        missing.insert(missing.begin(), step);
        if (step == step.parent_path())
            break;
    }
    return missing;
}

GameFolderFault faultOf(GameFolderFault::Kind kind, const fs::path& path, std::error_code code = {})
{
    return {kind, {path.string(), code}};
}

// The first starter file already in `to`, or the file standing where a starter folder goes.
std::optional<GameFolderFault> inTheWay(const std::vector<fs::path>& files, const fs::path& to)
{
    using Kind = GameFolderFault::Kind;
    std::error_code error;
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
    return std::nullopt;
}

// Copies the files, none of which is in `to` yet. A copy that fails midway takes back
// every file and folder it made: a folder half made would pass for a game folder.
std::optional<GameFolderFault> copyStarterFiles(const fs::path& from, const std::vector<fs::path>& files, const fs::path& to)
{
    std::error_code error;
    std::vector<fs::path> made;
    for (const fs::path& file : files) {
        const fs::path target = to / file;
        for (const fs::path& missing : missingFolders(target.parent_path())) {
            fs::create_directory(missing, error);
            if (error)
                break;
            made.push_back(missing);
        }
        if (!error) {
            // A copy that fails may leave part of the file.
            made.push_back(target);
            fs::copy_file(from / file, target, fs::copy_options::none, error);
        }
        if (error) {
            std::error_code ignored;
            for (auto step = made.rbegin(); step != made.rend(); ++step)
                fs::remove(*step, ignored);
            return faultOf(GameFolderFault::Kind::unwritable, target, error);
        }
    }
    return std::nullopt;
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
    if (auto fault = inTheWay(files, folder))
        return fault;
    return copyStarterFiles(*from, files, folder);
}

} // namespace core
