// tolvek-cli cut: the tileset import without a window.
#include "commandinputs.h"
#include "commandline.h"
#include "commands.h"
#include "interruption.h"
#include "output.h"

#include "filereplacement.h"
#include "tilesetcut.h"
#include "texturefiles.h"

#include <cstdio>
#include <filesystem>

namespace {

const char* const help = R"(Usage: tolvek-cli cut TILESET.bmp DIR [--rows N]

Cuts a tileset picture into texture pictures, as the editor's Charger Image does: tile
(column, row) of 32 × 32 pixels becomes DIR/p<column + 16 × row>.bmp, for N rows of 16
tiles (1 to 11; default 11, the full editor's 176 textures; 6 for the reduced build's
folder). Where the tileset does not reach, the tiles are white. Either every texture is
replaced or none, even when the command is killed: the next cut into DIR puts back
the old textures of one that did not finish. Stopped by Ctrl+C, it puts them back at
once and ends with status 130. The tileset may not be one of the textures written.
)";

// The window background that the editor's import shows where the tileset does not reach.
constexpr std::uint32_t background = 0xFFFFFFFFu;

// What a failed cut left in the folder.
std::string texturesLeft(const core::ReplacementFailure& failure)
{
    // Builds on the write error in one of two ways: either the old textures are all back, or the
    // ones still holding their new picture are counted and listed by path.
    std::string message = describeWrite(failure.error);
    if (failure.replaced.empty())
        return message + "; no texture was replaced";
    message += "; " + std::to_string(failure.replaced.size()) + " textures hold their new picture all the same, as their old one could not be put back";
    const auto& putBack = failure.putBackError;
    // The error of putting back is added only when its path or code differs from the first error,
    // so that the same failure is not told twice.
    if (putBack && (putBack->path != failure.error.path || putBack->code != failure.error.code))
        message += " (" + describeWrite(*putBack) + ")";
    message += ":";
    for (const std::string& path : failure.replaced)
        message += " " + path;
    return message + "; the others are as before, and the next cut into the folder tries to put them back";
}

} // namespace

int cutCommand(const std::vector<std::string>& arguments)
{
    // Needs a name: a temporary would be destroyed at the end of this statement, before the write
    // that is to be interruptible.
    const Interruption interruption;
    CommandLine line = CommandLine::parse(arguments, {"rows"});
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    // Has to run before the test of line.error, which it sets when the value is not a number from
    // 1 to 11.
    const auto rows = line.number("rows", 11, 1, 11);
    if (!line.error.empty() || !rows || line.positional.size() != 2)
        return fail((line.error.empty() ? std::string("cut takes a tileset picture and a folder") : line.error) + "\n" + help,
            usageStatus);
    const std::string& tilesetPath = line.positional[0];
    std::string error;
    const core::Picture tileset = loadBitmap(tilesetPath, error);
    if (tileset.isNull())
        return fail(error);

    // With an error_code the call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::error_code folderError;
    std::filesystem::create_directories(line.positional[1], folderError);
    if (folderError)
        return fail(describeWrite({line.positional[1], folderError}));
    CommandInputs inputs;
    // Noted before the loop, whose refusalFor calls then recognise the tileset among the textures
    // to write, even under another name.
    inputs.add(tilesetPath, "the tileset picture");
    // Every picture is encoded in memory before the first one is written, so a refusal halfway
    // through the loop leaves the existing textures untouched.
    std::vector<core::FileContent> textures;
    for (int r = 0; r < *rows; ++r) {
        for (int c = 0; c < core::tilesetColumns; ++c) {
            // Numbers run along the rows: with 16 columns, column 3 of row 2 is 3 + 16 * 2 = 35.
            const int number = c + core::tilesetColumns * r;
            const std::string path = core::texturePicturePath(line.positional[1], "/", number);
            if (const std::string refusal = inputs.refusalFor(path); !refusal.empty())
                return fail(refusal);
            textures.push_back({path, core::encodeBmp(core::cutTile(tileset, c, r, background))});
        }
    }
    // The write gets the address of the interruption flag, so it can notice a Ctrl+C while it is
    // running.
    if (const auto failure = core::writeFilesAtomically(textures, &Interruption::requested())) {
        // Without an interruption the failure is an ordinary one with the default failure status;
        // otherwise the status is the interruption's, and the textures left are listed only if
        // some could not be put back.
        if (!Interruption::requested())
            return fail(texturesLeft(*failure));
        return fail(failure->replaced.empty() ? "interrupted: no texture was replaced" : "interrupted: " + texturesLeft(*failure),
            Interruption::exitStatus());
    }
    // The request came too late to stop the write: the new textures are all in place, but the
    // status still tells of the interruption.
    if (Interruption::requested())
        return fail("interrupted, but only once every texture was replaced", Interruption::exitStatus());
    return 0;
}
