// export-tmx for a terrain: its cells over the game folder's textures, as one atlas picture.
#include "commandinputs.h"
#include "output.h"
#include "tiledexport.h"

#include "collisiontable.h"
#include "filecheck.h"
#include "fileio.h"
#include "terrainexport.h"
#include "terrainfile.h"
#include "texturefiles.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The number of a texture picture's name, "p" + number + ".bmp"; -1 for another name.
int textureNumberOf(const std::string& name)
{
    constexpr int highest = 32767; // the largest number a cell holds
    if (name.size() < 6 || name.front() != 'p' || !name.ends_with(".bmp"))
        return -1;
    const std::string digits = name.substr(1, name.size() - 5);
    if (digits.size() > 5 || (digits.size() > 1 && digits.front() == '0'))
        return -1;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number <= highest ? number : -1;
}

// The folder of a game folder's textures, as messages name it.
std::string textureFolderOf(const std::string& gameFolder)
{
    std::string folder = gameFolder + core::editorTextureFolder;
    folder.pop_back();
    return folder;
}

// The texture pictures of a game folder, each loaded and made 32 × 32.
struct Textures {
    std::vector<bool> present;
    std::vector<core::Picture> pictures; // by number; null where absent
};

// Loads every texture of the folder; false, with `error` set, when one cannot be used.
bool loadTextures(const std::string& gameFolder, Textures& textures, CommandInputs& inputs, std::string& error)
{
    const std::string folder = textureFolderOf(gameFolder);
    std::error_code listError;
    std::vector<int> numbers;
    for (auto entry = fs::directory_iterator(folder, listError); !listError && entry != fs::directory_iterator(); entry.increment(listError))
        if (const int number = textureNumberOf(entry->path().filename().string()); number >= 0)
            numbers.push_back(number);
    if (listError) {
        error = describe({folder, listError});
        return false;
    }
    if (numbers.empty()) {
        error = folder + ": no texture pictures (p0.bmp, p1.bmp ...) to make the tileset of";
        return false;
    }
    std::sort(numbers.begin(), numbers.end());
    textures.present.assign(std::size_t(numbers.back()) + 1, false);
    textures.pictures.resize(textures.present.size());
    std::vector<std::string> scaled;
    for (const int number : numbers) {
        const std::string path = core::texturePicturePath(gameFolder, core::editorTextureFolder, number);
        core::Picture picture = loadBitmap(path, error);
        if (picture.isNull())
            return false;
        inputs.add(path, "the texture picture");
        if (picture.width != interchange::textureSide || picture.height != interchange::textureSide) {
            scaled.push_back(fs::path(path).filename().string() + " (" + std::to_string(picture.width) + " × "
                + std::to_string(picture.height) + ")");
            picture = scaledTo(picture, interchange::textureSide);
        }
        textures.present[std::size_t(number)] = true;
        textures.pictures[std::size_t(number)] = std::move(picture);
    }
    if (!scaled.empty()) {
        std::string told = folder + ": " + std::to_string(scaled.size()) + (scaled.size() == 1 ? " texture is" : " textures are")
            + " not 32 × 32 pixels, scaled to it without smoothing as render draws them:";
        for (std::size_t i = 0; i < scaled.size() && i < interchange::UncarriedCells::named; ++i)
            told += " " + scaled[i] + ",";
        told.pop_back();
        if (scaled.size() > interchange::UncarriedCells::named)
            told += " and " + std::to_string(scaled.size() - interchange::UncarriedCells::named) + " more";
        std::fprintf(stderr, "tolvek-cli: %s\n", told.c_str());
    }
    return true;
}

// The marks of the folder's collision table; nothing when it has none. False, with
// `error` set, when the table cannot be read or is not in the editor's form.
bool readCollisionTable(const std::string& gameFolder, std::optional<std::vector<bool>>& marks, CommandInputs& inputs,
    std::string& error)
{
    const std::string path = gameFolder + "/data/collision.dat";
    std::error_code ignored;
    if (!fs::exists(path, ignored))
        return true;
    std::string bytes;
    if (const auto failure = core::readWholeFile(path, bytes)) {
        error = describe(*failure);
        return false;
    }
    if (const auto problem = core::checkCollisionTable(bytes)) {
        error = path + ":" + std::to_string(problem->line) + ":" + std::to_string(problem->column) + ": " + problem->message;
        return false;
    }
    inputs.add(path, "the collision table");
    marks = core::collisionMarks(bytes);
    return true;
}

// The atlas: texture n at column n % 16, row n / 16; black where there is none.
std::string encodeAtlas(const Textures& textures)
{
    const core::Picture none = core::makePicture(interchange::textureSide, interchange::textureSide);
    const TiledPicture atlas{interchange::textureColumns, interchange::textureRows(textures.present), interchange::textureSide,
        [&](int column, int row) -> const core::Picture& {
            const std::size_t number = std::size_t(row * interchange::textureColumns + column);
            return number < textures.present.size() && textures.present[number] ? textures.pictures[number] : none;
        }};
    std::string bytes;
    for (const std::string& part : encodePng(atlas).parts)
        bytes += part;
    return bytes;
}

bool fileHolds(const std::string& path, const std::string& bytes)
{
    std::string held;
    return !core::readWholeFile(path, held, bytes.size() + 1) && held == bytes;
}

// The atlas's file beside the tile map: OUT.tmx gives OUT-textures.png.
std::string atlasPathFor(const std::string& output)
{
    return fs::path(output).replace_extension().string() + "-textures.png";
}

} // namespace

int exportTerrain(const TiledExport& job, const std::string& gameFolder)
{
    auto terrain = std::make_unique<core::TerrainMap>();
    if (const std::string error = readTerrainFor(job.reading, job.input, *terrain); !error.empty())
        return fail(error);
    if (terrain->width < 0 || terrain->height < 0 || !core::terrainFitsGrid(*terrain))
        return fail(job.input + ": the terrain is " + std::to_string(terrain->width) + " × " + std::to_string(terrain->height)
            + " cells; only 0 to 1001 each way can be exported");
    CommandInputs inputs;
    inputs.add(job.input, "the terrain file");
    Textures textures;
    std::optional<std::vector<bool>> collision;
    std::string error;
    if (!loadTextures(gameFolder, textures, inputs, error) || !readCollisionTable(gameFolder, collision, inputs, error))
        return fail(error);
    std::string refusal;
    if (!pictureFits(interchange::textureColumns * interchange::textureSide,
            std::int64_t(interchange::textureRows(textures.present)) * interchange::textureSide, refusal))
        return fail(textureFolderOf(gameFolder) + ": the tileset of its textures is too large: " + refusal);

    interchange::UncarriedCells uncarried;
    const std::string atlasPath = atlasPathFor(job.output);
    interchange::TiledMap map;
    map.width = terrain->width;
    map.height = terrain->height;
    map.layers.push_back(interchange::terrainLayer(*terrain, textures.present, uncarried));
    map.tilesets.push_back(interchange::textureTileset(textures.present, fs::path(atlasPath).filename().string(), collision));
    if (!acceptUncarried(job, uncarried,
            "holding a texture that " + textureFolderOf(gameFolder) + " has no picture for, or a negative number"))
        return failureStatus;
    for (const std::string& output : {job.output, atlasPath})
        if (const std::string refusal = inputs.refusalFor(output); !refusal.empty())
            return fail(refusal);
    std::vector<core::FileContent> files;
    files.push_back({job.output, interchange::formatTiledMap(map, job.format)});
    // An export again after an edit of the terrain finds the atlas as it would write it:
    // it is left as it is, and the tile map replaced alone, which takes less time.
    if (std::string atlas = encodeAtlas(textures); !fileHolds(atlasPath, atlas))
        files.push_back({atlasPath, std::move(atlas)});
    if (const std::string error = writeExport(files); !error.empty())
        return fail(error);
    return 0;
}
