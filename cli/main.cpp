// tolvek-cli: renders, cuts and checks the game's files without a window.
#include "commands.h"
#include "output.h"

#include "quotedtext.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>

namespace {

// Printed for --help, for a missing command and after an unknown one. A new command needs its
// lines here as well as a branch in runCommand.
const char* const usage = R"(Usage: tolvek-cli COMMAND [ARGUMENTS]

Commands:
  init DIR           make a new game folder with the starter data
  render TERRAIN.map OUT.png [--data DIR] [--tile-size N] [--lenient]
                     draw a terrain with a game folder's textures (by default
                     the program's own folder when it holds data/editor/, else
                     the current folder; --game DIR is --data DIR)
  render-map MAP.map PALETTE.bmp OUT.png [--zoom Z] [--lenient]
                     draw a tile-map editor's map with its palette
  cut TILESET.bmp DIR [--rows N]
                     cut a tileset picture into texture pictures
  check FILE...      say whether terrain, map, collision, character and script
                     files and the editors' journals are well formed
  format TERRAIN.map [OUT.map] [--lenient]
                     write a terrain file again in the editor's own form
  export-tmx TERRAIN.map OUT.tmx [--data DIR] [--missing-as-empty] [--lenient]
  export-tmx MAP.map OUT.tmx --palette PALETTE.bmp [--missing-as-empty]
             [--lenient]
                     write a terrain, or a tile-map editor's map, as a TMX tile
                     map (OUT.tmj: its JSON form) for other editors and engines
  import-tmx IN.tmx OUT.map [--as terrain|map] [--layer NAME] [--tileset NAME]
             [--empty-as-zero] [--missing-as-empty] [--palette PALETTE.bmp]
                     write a tile layer of a TMX or TMJ map as a terrain or a
                     tile-map editor's map
  recover JOURNAL OUT [--onto FILE]
                     replay an editor's journal onto its file, or cell by cell
                     onto FILE, and write the document to OUT
  diff A.map B.map [--png OUT.png] [--zoom-to-changes]
                     tell, and draw, the cells that changed from one terrain or
                     tile map to another
  cells FILE.map     print each cell of a terrain or tile map as "x y value"
  merge BASE.map OURS.map THEIRS.map [-o OUT.map]
                     merge the changes of two sides to a terrain or tile map,
                     cell by cell, as git's merge driver
  git-setup [DIR]    make the git repository of a game folder merge and diff its
                     .map files cell by cell

render, format and export-tmx take terrain files, render-map and export-tmx
--palette tile maps, and refuse the other kind, told apart as check tells them;
diff, cells and merge take either, all of one kind. They refuse a file that check
rejects; with --lenient they read it as the editors do and tell what the reading
repaired.

"tolvek-cli COMMAND --help" tells more about each; "tolvek-cli --version" tells
the version.
)";

// Follows the link that Linux keeps to the running program, so the answer does not depend on the
// current folder or on how the program was called. When the link cannot be read, the error code
// keeps the call from throwing and the result is an empty string.
std::string ownFolder()
{
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().string();
}

// The game folder when --data does not give one: the program's own folder when it holds
// the terrain editor's textures, as the build lays it out, else the current folder.
std::string gameFolder()
{
    const std::string own = ownFolder();
    std::error_code ignored;
    // With an error code, is_directory answers false for a folder that is missing or cannot be
    // looked at, and the current folder is taken instead of an exception ending the command.
    return std::filesystem::is_directory(own + "/data/editor", ignored) ? own : ".";
}

// Compares the name with one command after another and returns the status of the one that matches.
// The game folder is looked up only in the branches that pass it on (render, export-tmx, diff and
// merge), so the other commands do not touch the disk for it.
int runCommand(const std::string& command, const std::vector<std::string>& arguments)
{
    if (command == "render")
        return renderCommand(arguments, gameFolder());
    if (command == "render-map")
        return renderMapCommand(arguments);
    if (command == "cut")
        return cutCommand(arguments);
    if (command == "check")
        return checkCommand(arguments);
    if (command == "format")
        return formatCommand(arguments);
    if (command == "import-tmx")
        return importTmxCommand(arguments);
    if (command == "recover")
        return recoverCommand(arguments);
    if (command == "export-tmx")
        return exportTmxCommand(arguments, gameFolder());
    if (command == "diff")
        return diffCommand(arguments, gameFolder());
    if (command == "cells")
        return cellsCommand(arguments);
    if (command == "merge")
        return mergeCommand(arguments, gameFolder());
    if (command == "git-setup")
        return gitSetupCommand(arguments);
    // Takes the program's own folder and not gameFolder(), which may fall back to the current
    // folder, where the starter data is not to be looked for.
    if (command == "init")
        return initCommand(arguments, ownFolder());
    return fail("unknown command " + core::quotedText(command) + "\n" + usage, usageStatus);
}

// Answers --version and --help itself, but only as the first argument: "render --help" goes on to
// the render command with --help among its arguments.
int runProgram(int argc, char* argv[])
{
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        // The three pieces are joined when the program is compiled, so TOLVEK_VERSION must be
        // defined as a quoted string.
        std::fputs("tolvek-cli " TOLVEK_VERSION "\n", stdout);
        return 0;
    }
    // The count must be tested first: without arguments argv[1] is a null pointer, which strcmp
    // may not be given. A call without a command is an error, so its usage goes to standard error
    // with usageStatus, while usage that was asked for goes to standard output with 0.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(usage, argc < 2 ? stderr : stdout);
        return argc < 2 ? usageStatus : 0;
    }
    // What the commands do not report themselves is reported here, not by std::terminate.
    try {
        // Leaves out the program's name and the command's. With argc 2 both ends of the range are
        // equal and the command gets an empty list.
        return runCommand(argv[1], std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so its handler has to stand first or the
        // general one would take it and this message would never be told.
        return fail(std::string(argv[1]) + ": out of memory");
    } catch (const std::exception& failure) {
        return fail(std::string(argv[1]) + ": " + failure.what());
    }
}

// A report that did not reach standard output (on a full disk, say) fails the
// command, whatever the report said.
int withOutputWritten(int status)
{
    // The flush comes first because buffered text may fail only when it is really written, and
    // errno is read at once, before another call can change it. A write that failed earlier leaves
    // just the stream's error mark, its errno long gone, so EIO stands for it.
    const int error = std::fflush(stdout) != 0 ? errno : std::ferror(stdout) ? EIO : 0;
    if (error == 0)
        return status;
    fail(describeWrite({"standard output", std::error_code(error, std::generic_category())}));
    // A command that failed already keeps its own status, so a merge with conflicts still ends
    // with 1. Only a success is turned into a failure.
    return status == 0 ? failureStatus : status;
}

} // namespace

int main(int argc, char* argv[])
{
    // runProgram returns before the output is examined, so what its commands printed through
    // stdout is covered by the one flush.
    return withOutputWritten(runProgram(argc, argv));
}
