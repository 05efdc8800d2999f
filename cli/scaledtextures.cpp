/*
 * Loads textures on demand into a table of pointers indexed by texture number, where null means
 * not loaded yet. An entry points either to a scaled picture or to the one shared black picture,
 * and load must have succeeded for a number before it is looked up. Calling load once per cell
 * also yields the counts reported at the end.
 */
#include "scaledtextures.h"

#include "output.h"

#include "texturefiles.h"

#include <cstdio>
#include <filesystem>

namespace {

// True only when the file is known to be absent. If the question itself fails, the answer is
// false, so that loadBitmap tries the file and the trouble is not passed off as a black texture.
bool hasNoPicture(const std::string& path)
{
    std::error_code unknown;
    return !std::filesystem::exists(path, unknown) && !unknown;
}

} // namespace

// The table has 65536 entries, one for each 16-bit number; read as unsigned, -1 takes entry 65535.
ScaledTextures::ScaledTextures(std::string programFolder, int side, CommandInputs& inputs)
    : programFolder_(std::move(programFolder))
    , side_(side)
    , inputs_(inputs)
    , black_(core::makePicture(side, side))
    , byNumber_(std::size_t(1) << 16)
{
}

bool ScaledTextures::load(std::int16_t number, std::string& error)
{
    // A reference to the entry, so the assignments below fill the table itself.
    const core::Picture*& texture = byNumber_[std::uint16_t(number)];
    if (texture == &black_)
        ++drawnBlack_[number];
    if (!texture) {
        const std::string path = core::texturePicturePath(programFolder_, core::editorTextureFolder, number);
        if (hasNoPicture(path)) {
            texture = &black_;
            drawnBlack_[number] = 1;
            return true;
        }
        const core::Picture picture = loadBitmap(path, error);
        if (picture.isNull())
            return false;
        inputs_.add(path, "the texture picture");
        // The table can keep this address because an unordered_map does not move its elements when
        // it grows.
        texture = &textures_.emplace(number, scaledTo(picture, side_)).first->second;
    }
    return true;
}

void ScaledTextures::tellDrawnBlack(const std::string& terrainPath) const
{
    for (const auto& [number, cells] : drawnBlack_) {
        const std::string covered = cells == 1 ? "its cell is" : "its " + std::to_string(cells) + " cells are";
        std::fprintf(stderr, "tolvek-cli: %s: texture %d has no picture (%s): %s drawn black\n", terrainPath.c_str(), int(number),
            core::texturePicturePath(programFolder_, core::editorTextureFolder, number).c_str(), covered.c_str());
    }
}
