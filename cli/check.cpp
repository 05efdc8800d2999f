// tolvek-cli check: whether the game's files are well formed.
#include "commandline.h"
#include "commands.h"
#include "journalcheck.h"
#include "mapcheck.h"
#include "mapkind.h"
#include "output.h"

#include "filecheck.h"
#include "fileio.h"

#include <cstdio>
#include <functional>

namespace {

const char* const help = R"(Usage: tolvek-cli check FILE...

Says for each file whether it is well formed, in the form the editors write (with any
blanks, or a comma, between two numbers, which the editors read alike), and otherwise
where its first problem lies (FILE:LINE:COLUMN: what). The kind of file comes from its
name: .map (a tile-map editor's map when its first line holds a single number, else a
terrain file), .dat (a collision table), .per (characters), .scp (scripts). The exit
status is 0 only when every file is well formed. render, render-map and format refuse
the terrain and map files that check rejects, unless given --lenient.

An editor's journal, whatever its name, is told by its first bytes: check says which
file it began on and whether that file is still as it was, how many whole records it
holds, and where any damage begins (FILE: ..., then damage from byte N: what), as a
crash mid-write leaves it. "tolvek-cli recover" recovers the edits of its whole
records.
)";

// One format check and the name that the result line gives in brackets. The check returns the
// first problem, or nothing for a well-formed file.
struct FileKind {
    const char* name;
    std::function<std::optional<core::FileProblem>(std::string_view)> check;
};

bool endsWith(const std::string& text, const char* suffix)
{
    return text.ends_with(suffix);
}

// The suffix alone decides, except for .map, where the content does; the match is case-sensitive,
// so "TOWN.MAP" has no kind and is reported as unknown.
std::optional<FileKind> kindOf(const std::string& path, std::string_view bytes)
{
    if (endsWith(path, ".per"))
        return FileKind{"character file", core::checkCharacterFile};
    if (endsWith(path, ".scp"))
        return FileKind{"script file", core::checkScriptFile};
    if (endsWith(path, ".dat"))
        return FileKind{"collision table", core::checkCollisionTable};
    if (!endsWith(path, ".map"))
        return std::nullopt;
    // Whatever is not recognised as a tile map is checked as a terrain, so the problem reported
    // for a damaged .map may be stated in terms of the terrain format.
    if (mapKindOf(bytes) == MapKind::tileMap)
        return FileKind{"tile map", checkMapFile};
    return FileKind{"terrain file", core::checkTerrainFile};
}

} // namespace

int checkCommand(const std::vector<std::string>& arguments)
{
    // No option is known here, so --lenient, for one, is an error. Parsing stops at the first
    // unknown option: "--help --foo" still prints the help, while "--foo --help" fails.
    const CommandLine line = CommandLine::parse(arguments, {});
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    if (!line.error.empty() || line.positional.empty())
        return fail((line.error.empty() ? std::string("check takes one file or more") : line.error) + "\n" + help, usageStatus);
    // Only ever changed to failure: a well-formed file after a bad one does not reset it, and the
    // loop goes on to report on the remaining files.
    int status = 0;
    for (const std::string& path : line.positional) {
        // Asked before the suffix is looked at, since a journal may have any name, even one ending
        // in .map.
        if (isJournalFile(path)) {
            if (!checkJournal(path))
                status = failureStatus;
            continue;
        }
        std::string bytes;
        // An unreadable file gets its line on standard output among the other results, and does
        // not end the run.
        if (const auto error = core::readWholeFile(path, bytes)) {
            std::printf("%s\n", describe(*error).c_str());
            status = failureStatus;
            continue;
        }
        // The bytes must be read by now, as a .map is told apart by its content.
        const auto kind = kindOf(path, bytes);
        if (!kind) {
            std::printf("%s: unknown kind of file: its name should end in .map, .dat, .per or .scp\n", path.c_str());
            status = failureStatus;
            continue;
        }
        if (const auto problem = kind->check(bytes)) {
            std::printf("%s:%d:%d: %s (%s)\n", path.c_str(), problem->line, problem->column, problem->message.c_str(), kind->name);
            status = failureStatus;
        } else {
            std::printf("%s: well formed (%s)\n", path.c_str(), kind->name);
        }
    }
    return status;
}
