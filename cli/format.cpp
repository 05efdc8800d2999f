// tolvek-cli format: a terrain file written again in the editor's own form.
#include "commandinputs.h"
#include "commandline.h"
#include "commands.h"
#include "output.h"
#include "strictreading.h"

#include "terrainfile.h"

#include <cstdio>
#include <memory>

namespace {

// Printed on standard output with status 0 for --help, and on standard error below the message for
// a usage error.
const char* const help = R"(Usage: tolvek-cli format TERRAIN.map [OUT.map] [--lenient]

Reads a terrain file and writes it in the editor's own form: the header line, then one
line of numbers per row. Without OUT.map the file itself is replaced, safely: the old
one stays whole until the new one is complete. OUT.map may not be the terrain file
itself by another name or link: to rewrite it, give it alone.

A file that "tolvek-cli check" rejects is refused, with the place and the reason; with
--lenient it is read as the editor reads it, and what the reading repaired (numbers
dropped or replaced) is told on standard error.
)";

} // namespace

int formatCommand(const std::vector<std::string>& arguments)
{
    const CommandLine line = CommandLine::parse(arguments, {}, {lenientFlag});
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    // An error from the parser goes before the message about the number of names.
    if (!line.error.empty() || line.positional.empty() || line.positional.size() > 2)
        return fail((line.error.empty() ? std::string("format takes a terrain file and, optionally, the file to write") : line.error)
                + "\n" + help,
            usageStatus);
    const std::string& input = line.positional[0];
    // With one name, back() is the same element as positional[0], so the terrain file itself is
    // written. The test above has made sure that there is at least one.
    const std::string& output = line.positional.back();
    if (line.positional.size() == 2) {
        // Only a second name is compared with the input: with one name, writing over the input is
        // what was asked for.
        CommandInputs inputs;
        inputs.add(input, "the terrain file");
        if (const std::string refusal = inputs.refusalFor(output); !refusal.empty())
            return fail(refusal + " (to rewrite a file in place, give it alone)");
    }
    auto terrain = std::make_unique<core::TerrainMap>();
    // The terrain is read completely before anything is written, because the output may be the
    // same file; an error here leaves that file as it was.
    if (const std::string error = readTerrainFor(readingOf(line.flags), input, *terrain); !error.empty())
        return fail(error);
    // Reading can succeed for a terrain whose declared size is beyond the grid, so the size has
    // its own test, still ahead of the writing.
    if (!core::terrainFitsGrid(*terrain))
        return fail(input + ": the terrain declares " + std::to_string(terrain->width) + " × " + std::to_string(terrain->height)
            + " cells, more than the grid of 1001 × 1001");
    if (const auto error = core::writeTerrainFile(output, *terrain))
        return fail(describeWrite(*error));
    return 0;
}
