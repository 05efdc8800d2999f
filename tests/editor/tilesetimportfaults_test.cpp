// The tileset import when putting the textures in place fails or is killed: every
// texture is as before, or the message names those that are not.
#include "bmp.h"
#include "editorfixture.h"
#include "filecallfaults.h"
#include "filereplacement.h"
#include "picture.h"

#include <cerrno>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Call = FileCallFaults::Call;

// A tileset whose tile n is the colour of texture 100 + n.
std::string tileset()
{
    // The full 16 × 11 sheet, so each texture has a tile. Pixel (33, 0) lies in tile 1 and gets
    // colour 101.
    core::Picture sheet = core::makePicture(512, 352);
    for (int y = 0; y < 352; ++y)
        for (int x = 0; x < 512; ++x)
            sheet.setPixel(x, y, textureColour(100 + x / 32 + 16 * (y / 32)));
    return core::encodeBmp(sheet);
}

// Only the tileset is written here. Each test calls start() itself, because one of them needs the
// damage on disk before the editor starts.
class TilesetImportFaults : public EditorTest {
protected:
    TilesetImportFaults() { writeBytes(programFile("set.bmp"), tileset()); }

    void import()
    {
        // Both answers are queued for any outcome: the one message box is either the success or
        // the failure report.
        platform.answerFile(QString::fromStdString(programFile("set.bmp")));
        platform.answerMessage(platform::MessageAnswer::ok);
        form->ChargerImage();
    }

    std::string texture(int number) const { return settings.texturePicture(folder.path(), number); }
    // Reads the file from disk, so it also works before start(), when there is no palette to ask.
    std::uint32_t textureFileColour(int number) const { return centreColour(platform::loadPicture(texture(number))); }

    // The textures whose file and palette cell show the tileset's tile; the others
    // must show the old texture.
    std::vector<int> importedTextures() const
    {
        // Besides collecting the new textures, this checks each one: a file must have either the
        // old or the new colour, and the palette must agree with it. It needs a started editor,
        // since it reads the palette.
        std::vector<int> imported;
        for (int n = 0; n < settings.palettePictures; ++n) {
            const bool isNew = textureFileColour(n) == textureColour(100 + n);
            EXPECT_EQ(textureFileColour(n), isNew ? textureColour(100 + n) : textureColour(n)) << n;
            EXPECT_EQ(paletteColour(n), textureFileColour(n)) << "the palette shows texture " << n << " as it is on disk";
            if (isNew)
                imported.push_back(n);
        }
        return imported;
    }

    // Names beginning with a dot in the textures' folder. The tests expect none once a replacement
    // was completed, undone or repaired, so nothing of its working files may stay behind.
    std::vector<std::string> hiddenFiles() const
    {
        std::vector<std::string> hidden;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(texture(0)).parent_path()))
            if (entry.path().filename().string().front() == '.')
                hidden.push_back(entry.path().filename().string());
        return hidden;
    }

    // Set after start() in the tests where the import is to fail, so the faults meet the import
    // and not the start.
    FileCallFaults calls;
};

TEST_F(TilesetImportFaults, AFailedRenameReplacesNoTexture)
{
    // With the record as rename 1 and p0.bmp as rename 2, rename n belongs to texture n - 2. The
    // 60th is therefore that of p58.bmp, after 58 textures are already in place and have to be put
    // back.
    start();
    // The record of the replacement takes the first rename, p0.bmp the second.
    calls.failAt(Call::rename, 60, EIO);
    import();
    EXPECT_EQ(platform.messages(), std::vector<QString>{"Les textures n'ont pas été remplacées. Impossible d'enregistrer le fichier « "
                                       + QString::fromStdString(texture(58))
                                       + " » : erreur de lecture ou d'écriture sur le disque. Aucun fichier n'a été modifié."});
    EXPECT_EQ(importedTextures(), std::vector<int>{});
    EXPECT_EQ(hiddenFiles(), std::vector<std::string>{});
}

TEST_F(TilesetImportFaults, NamesTheTexturesThatCouldNotBePutBack)
{
    start();
    // Renames 1 to 3 succeed: the record, p0.bmp and p1.bmp. The fourth, for p2.bmp, fails and so
    // does each later one, including those that should put p0.bmp and p1.bmp back.
    calls.failFrom(Call::rename, 4, EACCES);
    import();
    EXPECT_EQ(platform.messages(),
        std::vector<QString>{"Impossible d'enregistrer le fichier « " + QString::fromStdString(texture(2))
            + " » : l'accès est refusé. Les textures p0.bmp, p1.bmp ont pourtant été remplacées : leurs anciennes images "
              "n'ont pas pu être remises. Impossible d'enregistrer le fichier « "
            + QString::fromStdString(texture(0))
            + " » : l'accès est refusé. Les autres textures sont comme avant. La prochaine importation ou le prochain "
              "démarrage essaiera de remettre les anciennes images."});
    // Exactly the two textures that the message names are new; the helper checks that all others
    // are still old.
    EXPECT_EQ(importedTextures(), (std::vector<int>{0, 1}));

    // The faults must be gone before the second start(), which stands for a restart of the editor
    // and has to rename files to repair the folder.
    calls.clear();
    start();
    EXPECT_EQ(importedTextures(), std::vector<int>{}) << "the next start puts them back";
    EXPECT_EQ(hiddenFiles(), std::vector<std::string>{});
}

TEST_F(TilesetImportFaults, TheStartUndoesAnImportThatACrashInterrupted)
{
    // The files are prepared in the parent, so the child does nothing but the replacement.
    std::vector<core::FileContent> textures;
    for (int n = 0; n < settings.palettePictures; ++n)
        textures.push_back({texture(n), core::encodeBmp(core::makePicture(32, 32, textureColour(100 + n)))});
    // In the rename order described above, the 100th belongs to p98.bmp, so the process dies with
    // many textures replaced and many not.
    calls.failAt(Call::rename, 100, FileCallFaults::kill);
    const pid_t child = ::fork();
    // _exit leaves without running the destructors or exit handlers that the child inherited,
    // which would otherwise clean up the parent's test folder. The child gets here only if the
    // kill did not happen.
    if (child == 0)
        ::_exit(core::writeFilesAtomically(textures) ? 1 : 0);
    // Zero reads as an ordinary exit, so a failed fork or wait stops at the assertion below
    // instead of passing for a kill.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Proves that the folder really is half replaced; otherwise the repair checked below would
    // have nothing to do.
    ASSERT_EQ(textureFileColour(0), textureColour(100)) << "killed with textures replaced";

    // The child had its own copy of the fault counter but changed the same files. The parent
    // therefore clears its own faults before the start repairs the folder.
    calls.clear();
    start();
    EXPECT_EQ(importedTextures(), std::vector<int>{});
    EXPECT_EQ(hiddenFiles(), std::vector<std::string>{});
    // The repair is silent: the user is not told about the interrupted import.
    EXPECT_EQ(platform.messages(), std::vector<QString>{});
}

} // namespace
