// tolvek-cli init: a new game folder with the starter data.
#include "commandline.h"
#include "commands.h"
#include "output.h"
#include "starterdata.h"

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

const char* const help = R"(Usage: tolvek-cli init DIR

Makes DIR a new game folder with the starter data: the textures in data/editor/ (and
data/ for the reduced build), the tileset picture data/tileset.bmp they were cut from,
the tile-map editor's palette defaut.bmp, the sample project maison1 and its dialogues
in data/parole/. DIR may exist already, but init writes over nothing: when any of these
files is there, it writes none of them.
)";

// The starter files, as paths relative to the starter data's folder.
std::vector<fs::path> starterFiles(const fs::path& from, std::error_code& error)
{
    std::vector<fs::path> files;
    // The overloads that take an error code don't throw: a failure to open or advance ends the
    // walk, and the list may then be incomplete. The caller has to look at `error` before using
    // it.
    for (auto entry = fs::recursive_directory_iterator(from, error); !error && entry != fs::recursive_directory_iterator();
         entry.increment(error)) {
        if (entry->is_regular_file(error))
            files.push_back(entry->path().lexically_relative(from));
    }
    return files;
}

} // namespace

int initCommand(const std::vector<std::string>& arguments, const std::string& programFolder)
{
    CommandLine line = CommandLine::parse(arguments, {});
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    if (!line.error.empty() || line.positional.size() != 1)
        return fail((line.error.empty() ? std::string("init takes the folder to make") : line.error) + "\n" + help, usageStatus);
    const auto from = starterDataFolder(programFolder);
    if (!from)
        return fail("init: no starter data beside " + programFolder + " (neither ../starter-data nor ../share/tolvek/starter-data)");
    std::error_code error;
    const std::vector<fs::path> files = starterFiles(*from, error);
    if (error)
        return fail(describe({*from, error}));
    const fs::path to = line.positional[0];
    // The first pass only looks and the second one writes, so a file found in the way is refused
    // before anything has been made.
    for (const fs::path& file : files) {
        const fs::path folder = (to / file).parent_path();
        if (fs::exists(folder, error) && !fs::is_directory(folder, error))
            return fail(folder.string() + " is there already and is not a folder; init wrote nothing");
        // symlink_status looks at a link itself, so even a link that leads nowhere counts as being
        // there.
        const auto type = fs::symlink_status(to / file, error).type();
        // Tested before `error`, because looking up a missing file may set the code as well, and
        // here a missing file is the good case.
        if (type == fs::file_type::not_found)
            continue;
        if (error)
            return fail(describe({(to / file).string(), error}));
        return fail((to / file).string() + " is there already; init writes over nothing and wrote nothing");
    }
    // The checks may have left the code of a missing file behind.
    error.clear();
    for (const fs::path& file : files) {
        // Folders that exist already are no error, so several files can share one.
        fs::create_directories((to / file).parent_path(), error);
        // With copy_options::none, a file that has appeared since the first pass makes the copy
        // fail instead of being replaced.
        if (!error)
            fs::copy_file(fs::path(*from) / file, to / file, fs::copy_options::none, error);
        if (error)
            return fail(describeWrite({(to / file).string(), error}));
    }
    return 0;
}
