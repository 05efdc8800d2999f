// tolvek-cli init: a new game folder with the starter data.
#include "commandline.h"
#include "commands.h"
#include "output.h"
#include "starterdata.h"

#include <cstdio>

namespace {

const char* const help = R"(Usage: tolvek-cli init DIR

Makes DIR a new game folder with the starter data: the textures in data/editor/ (and
data/ for the reduced build), the tileset picture data/tileset.bmp they were cut from,
the tile-map editor's palette defaut.bmp, the sample project maison1 and its dialogues
in data/parole/. DIR may exist already, but init writes over nothing: when any of these
files is there, it writes none of them, and a copy that fails midway takes back what it
wrote.
)";

} // namespace

// Leaves the copying to core::makeGameFolder and turns its answer into a message and a status: no
// fault ends quietly with 0, and each kind of fault has its own text. The program's folder comes
// from the caller, because the starter data is looked for beside it and not beside the current
// folder.
int initCommand(const std::vector<std::string>& arguments, const std::string& programFolder)
{
    CommandLine line = CommandLine::parse(arguments, {});
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    // A parse error is told before a wrong count of folders. Both end with the help and
    // usageStatus, so a second folder is refused, not ignored.
    if (!line.error.empty() || line.positional.size() != 1)
        return fail((line.error.empty() ? std::string("init takes the folder to make") : line.error) + "\n" + help, usageStatus);
    const std::string folder = line.positional[0];
    const auto fault = core::makeGameFolder(programFolder, folder);
    if (!fault)
        return 0;
    const std::string& path = fault->error.path;
    switch (fault->kind) {
    case core::GameFolderFault::Kind::noStarterData:
        return fail("init: no starter data beside " + path + " (neither ../starter-data nor ../share/tolvek/starter-data)");
    case core::GameFolderFault::Kind::unreadable:
        return fail(describe(fault->error));
    case core::GameFolderFault::Kind::notAFolder:
        return fail(path + " is there already and is not a folder; init wrote nothing");
    case core::GameFolderFault::Kind::alreadyThere:
        return fail(path + " is there already; init writes over nothing and wrote nothing");
    // Breaks out to the last return, so the function returns a value for this kind too without a
    // default case.
    case core::GameFolderFault::Kind::unwritable:
        break;
    }
    return fail(describeWrite(fault->error) + "; init took back what it had written");
}
