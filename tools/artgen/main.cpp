// Draws the suite's textures and writes the sample project into a folder laid out as a
// program folder: the starter data the build copies into the program folder.
// Everything comes from code with fixed seeds, so every run writes the same bytes.

#include "sampleproject.h"
#include "tiles.h"
#include "tilesheet.h"

#include "bmp.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// Writes one file below the output folder; on failure says which file and why.
class Output {
public:
    explicit Output(fs::path folder) : folder_(std::move(folder)) {}

    bool write(const std::string& relativePath, std::string_view bytes) const
    {
        const fs::path path = folder_ / relativePath;
        std::error_code error;
        fs::create_directories(path.parent_path(), error);
        if (error) {
            std::cerr << "artgen: cannot create the folder " << path.parent_path().string() << ": " << error.message() << '\n';
            return false;
        }
        errno = 0;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(bytes.data(), std::streamsize(bytes.size()));
        if (out)
            out.close();
        if (!out) {
            std::cerr << "artgen: cannot write " << path.string() << ": " << (errno ? std::strerror(errno) : "write failed") << '\n';
            return false;
        }
        return true;
    }

private:
    fs::path folder_;
};

bool writeTextures(const Output& output, const core::Picture& sheet)
{
    const std::string blackTile = core::encodeBmp(core::makePicture(artgen::tileSize, artgen::tileSize, 0xFF000000u));
    bool ok = output.write("data/editor/black.bmp", blackTile) && output.write("data/black.bmp", blackTile);
    for (int index = 0; ok && index < artgen::tileCount; ++index) {
        const std::string bytes = core::encodeBmp(artgen::cutTile(sheet, index));
        const std::string name = "p" + std::to_string(index) + ".bmp";
        ok = output.write("data/editor/" + name, bytes) && (index >= artgen::reducedTileCount || output.write("data/" + name, bytes));
    }
    return ok;
}

bool writeProgramData(const Output& output)
{
    const core::Picture sheet = artgen::drawTileSheet();
    const std::string sheetBytes = core::encodeBmp(sheet);
    if (!writeTextures(output, sheet) || !output.write("data/tileset.bmp", sheetBytes) || !output.write("defaut.bmp", sheetBytes))
        return false;
    for (const artgen::DataFile& file : artgen::sampleProjectFiles())
        if (!output.write(file.path, file.bytes))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: artgen FOLDER\n";
        return 2;
    }
    try {
        return writeProgramData(Output(argv[1])) ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "artgen: " << error.what() << '\n';
        return 1;
    }
}
