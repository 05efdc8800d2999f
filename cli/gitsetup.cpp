// tolvek-cli git-setup: makes a game folder's repository merge and diff .map files cell by cell.
#include "childprocess.h"
#include "commandline.h"
#include "commands.h"
#include "output.h"

#include "fileio.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace {

const char* const help = R"(Usage: tolvek-cli git-setup [DIR]

Makes the git repository that holds DIR (by default the current folder) merge and
diff .map files, terrains and tile-map editor's maps, cell by cell with tolvek-cli:
adds the line "*.map merge=tolvek diff=tolvek" to the .gitattributes file at the top
of the work tree when it lacks it, and sets in the repository's own configuration
merge.tolvek.name, merge.tolvek.driver (tolvek-cli merge %O %A %B -o %A --named %P) and
diff.tolvek.textconv (tolvek-cli cells). It names tolvek-cli by its absolute path when
the tolvek-cli found on PATH is not this one. Running it again changes nothing.
)";

// addAttributes compares this with whole lines, so the same rule spelled with other spacing or
// order does not count as present.
const char* const attributesLine = "*.map merge=tolvek diff=tolvek";

// Drops line ends from the end of a text and keeps spaces. It serves both git's output and the
// lines of .gitattributes, where a "\r" before the line end would otherwise hide a match.
std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Compares device and inode, following links, so two different paths to one file are equal. A path
// that cannot be looked up equals nothing.
bool sameFile(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A path as the shell that git runs drivers with reads it.
std::string shellWord(const std::string& path)
{
    // A path made of these characters alone means the same to the shell unquoted.
    if (path.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") == std::string::npos)
        return path;
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so each one closes the quotes, adds an
    // escaped quote and opens them again: /opt/it's/cli becomes '/opt/it'\''s/cli'.
    for (const char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// This program as git's drivers name it: "tolvek-cli" when PATH finds this one.
std::string programName()
{
    std::error_code unknown;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", unknown).string();
    const char* path = std::getenv("PATH");
    // Without PATH there are no folders to search, and the absolute path is used.
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/tolvek-cli";
        // The first executable found ends the search, as it is the one a shell would run. If it is
        // another tolvek-cli, the short name would start the wrong program, so this one's path is
        // given.
        if (::access(candidate.c_str(), X_OK) == 0)
            return sameFile(candidate, self) ? "tolvek-cli" : shellWord(self);
    }
    return shellWord(self);
}

// Adds the attributes line to the work tree's .gitattributes unless a line says it already.
std::string addAttributes(const std::string& top, bool& changed)
{
    // A missing file leaves `text` empty and is created with the one line.
    const std::string path = top + "/.gitattributes";
    std::string text;
    std::error_code unknown;
    if (std::filesystem::exists(path, unknown))
        if (const auto error = core::readWholeFile(path, text))
            return describe(*error);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (trimmed(line) == attributesLine)
            return {};
    // Without this, the new line would join an unfinished last line and spoil both.
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    text += std::string(attributesLine) + "\n";
    // The whole text is written back, the lines already there first.
    if (const auto error = core::writeFileAtomically(path, text))
        return describeWrite(*error);
    std::printf("%s: added %s\n", path.c_str(), attributesLine);
    changed = true;
    return {};
}

// Sets a key of the repository's own configuration, unless it holds the value already.
std::string setConfig(const std::string& top, const std::string& key, const std::string& value, bool& changed)
{
    // For a key that is not set git prints nothing, which differs from the values set here, so the
    // key is written.
    if (trimmed(runProgram({"git", "-C", top, "config", "--local", "--get", key}).output) == value)
        return {};
    const ProgramRun set = runProgram({"git", "-C", top, "config", "--local", key, value});
    if (set.status != 0)
        return top + ": git config --local " + key + " failed";
    std::printf("%s = %s\n", key.c_str(), value.c_str());
    // Set once git has succeeded, so that the caller can tell a run that changed something from
    // one that found all in place.
    changed = true;
    return {};
}

} // namespace

// Finds the top of the work tree, then adds the attributes line and sets three configuration keys,
// stopping at the first error. Steps done before an error stay done; a later run finds them in
// place and goes on with the rest.
int gitSetupCommand(const std::vector<std::string>& arguments)
{
    const CommandLine line = CommandLine::parse(arguments, {});
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    if (!line.error.empty() || line.positional.size() > 1)
        return fail((line.error.empty() ? std::string("git-setup takes at most a folder") : line.error) + "\n" + help, usageStatus);
    const std::string folder = line.positional.empty() ? "." : line.positional[0];
    // DIR may be any folder within the work tree; the steps below work on its top.
    const ProgramRun topLevel = runProgram({"git", "-C", folder, "rev-parse", "--show-toplevel"});
    // Two failures are told apart: git could not be started, or it ran and found no work tree.
    if (!topLevel.started)
        return fail("git-setup needs git, which is not on PATH");
    if (topLevel.status != 0)
        return fail(folder + ": not in a git repository (git init makes one)");
    const std::string top = trimmed(topLevel.output);
    const std::string program = programName();
    bool changed = false;
    // git takes the merged file from %A, so the result is written over it; %P is the file's path
    // in the repository, as %A names a temporary file.
    const std::string driver = program + " merge %O %A %B -o %A --named %P";
    std::string error = addAttributes(top, changed);
    if (error.empty())
        error = setConfig(top, "merge.tolvek.name", "terrains and tile maps, cell by cell", changed);
    if (error.empty())
        error = setConfig(top, "merge.tolvek.driver", driver, changed);
    // git adds the name of the file to convert after this command, so "cells" must come last.
    if (error.empty())
        error = setConfig(top, "diff.tolvek.textconv", program + " cells", changed);
    if (!error.empty())
        return fail(error);
    if (!changed)
        std::printf("%s: already set up\n", top.c_str());
    return 0;
}
