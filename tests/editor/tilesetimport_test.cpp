/*
 * Checks the command that cuts a tileset picture into the texture files. Helpers build a sheet
 * whose 32 × 32 tiles each have their own colour, so the colour of a texture file tells which tile
 * it came from. Each test queues the file and message answers, runs ChargerImage, then looks at
 * the files on disk, the palette, the messages and the state of the widgets. The import yields to
 * the event loop while it works, and one test uses this to look at the window in the middle of it.
 */
#include "bmp.h"
#include "editorfixture.h"
#include "picture.h"
#include "textpanel.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <filesystem>

namespace {

using platform::MessageAnswer;

// A tileset whose tile (column, row) is filled with one colour.
std::string tilesetOf(int width, int height)
{
    // Tiles count along rows of 16, whatever the sheet's width. Pixel (40, 70) is in column 1, row
    // 2, so it gets colour 100 + 1 + 32 = 133. The offset of 100 separates a new texture n from
    // the old one, which has colour n.
    core::Picture sheet = core::makePicture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sheet.setPixel(x, y, textureColour(100 + x / 32 + 16 * (y / 32)));
    return core::encodeBmp(sheet);
}

// The editor is started first, so the import replaces textures that the palette already shows.
class TilesetImport : public EditorTest {
protected:
    TilesetImport() { start(); }

    std::uint32_t textureFileColour(int number) const
    {
        // The file is read again on each call, so this tells what is on disk and not what the
        // window holds.
        return centreColour(platform::loadPicture(settings.texturePicture(folder.path(), number)));
    }
    std::uint32_t background() const { return form->palette()->palette().color(QPalette::Base).rgb(); }
};

TEST_F(TilesetImport, CutsTheTilesetIntoTheTextures)
{
    // 512 × 352 pixels make 16 columns and 11 rows, exactly the 176 tiles numbered 0 to 175.
    writeBytes(programFile("set.bmp"), tilesetOf(512, 352));
    platform.answerFile(QString::fromStdString(programFile("set.bmp")));
    platform.answerMessage(MessageAnswer::ok);
    form->ChargerImage();

    EXPECT_EQ(platform.callsOf(ScriptedPlatform::Kind::showOpen).back().filter, "*.bmp");
    // The first tile, the last one, and 17, which is column 1 of row 1 and would be wrong if rows
    // and columns were mixed up.
    for (int n : {0, 17, 175})
        EXPECT_EQ(textureFileColour(n), textureColour(100 + n)) << "texture " << n;
    const QImage p17 = platform::loadPicture(settings.texturePicture(folder.path(), 17));
    ASSERT_EQ(p17.size(), QSize(32, 32));
    // Counting the differing pixels checks the tile's edges as well, which a cut shifted by one
    // pixel would spoil.
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            differing += p17.pixel(x, y) != textureColour(117);
    EXPECT_EQ(differing, 0) << "the tile loads back pixel for pixel";
    EXPECT_EQ(platform.messages().back(), "voila!!!");
    EXPECT_EQ(platform.calls().back().buttons, 0);
    EXPECT_EQ(platform.calls().back().title, "Tolvek Editor");
    EXPECT_EQ(paletteColour(17), textureColour(117)) << "the palette shows the new textures";
    EXPECT_EQ(viewColour(0), textureColour(0)) << "the view only at its next redraw";
    // One yield for each of the 176 tiles.
    EXPECT_EQ(platform.callsOf(ScriptedPlatform::Kind::processEvents).size(), 176u);
}

// While the import cuts, the tileset and the tile being cut show in their colours, and
// every command waits: the menus, the toolbar, the views and the palette.
TEST_F(TilesetImport, ShowsThePicturesInTheirColoursWhileCommandsWait)
{
    writeBytes(programFile("set.bmp"), tilesetOf(512, 352));
    platform.answerFile(QString::fromStdString(programFile("set.bmp")));
    platform.answerMessage(MessageAnswer::ok);
    auto* picture1 = form->findChild<QLabel*>("Picture1");
    auto* picture2 = form->findChild<QLabel*>("Picture2");
    // A function rather than a list, so the widgets are fetched anew both during and after the
    // import.
    const auto commands = [&] {
        return std::vector<QWidget*>{form->menuBar(), form->Toolbar1(), form->Frame1(), form->textPanel(), form->palette()};
    };
    // Set by the timer's function. Without this check the test would pass if the import never
    // yielded and the expectations inside never ran.
    bool seen = false;
    // Runs at the import's first yield.
    QTimer::singleShot(0, form.get(), [&] {
        seen = true;
        for (QLabel* picture : {picture1, picture2}) {
            // The form is not shown in this test, so isVisible would be false; isVisibleTo asks
            // whether the picture would show along with the form.
            EXPECT_TRUE(picture->isVisibleTo(form.get())) << picture->objectName().toStdString();
            EXPECT_TRUE(picture->isEnabled()) << picture->objectName().toStdString();
        }
        const QImage shown = picture1->grab().toImage();
        // The label's frame is one pixel wide: (48, 16) shows the tileset's (47, 15), in tile 1.
        EXPECT_EQ(shown.pixel(48, 16) & 0xFFFFFFu, textureColour(101) & 0xFFFFFFu) << "not greyed";
        for (QWidget* command : commands())
            EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    });
    form->ChargerImage();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(picture1->isHidden());
    for (QWidget* command : commands())
        EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
}

TEST_F(TilesetImport, ANarrowTilesetLeavesTheRestInTheBackground)
{
    // 256 pixels give only 8 columns, so texture 7 is the last one with a tile in row 0. Textures
    // 8 and 15 lie right of the sheet, 24 is column 8 of row 1, and 175 is column 15 of row 10.
    writeBytes(programFile("half.bmp"), tilesetOf(256, 352));
    platform.answerFile(QString::fromStdString(programFile("half.bmp")));
    platform.answerMessage(MessageAnswer::ok);
    form->ChargerImage();
    EXPECT_EQ(textureFileColour(7), textureColour(107));
    for (int n : {8, 15, 24, 175})
        EXPECT_EQ(textureFileColour(n) & 0xFFFFFFu, background() & 0xFFFFFFu) << "texture " << n;
}

TEST_F(TilesetImport, WritesNothingWhenCancelledOrUnreadable)
{
    // The first 4000 bytes keep the start of the picture file but not all its pixels, so reading
    // fails after a plausible beginning.
    writeBytes(programFile("broken.bmp"), tilesetOf(512, 352).substr(0, 4000));
    // The cancelled import comes first and has no message answer queued, because it must end
    // without a message.
    platform.answerFile(std::nullopt);
    form->ChargerImage();
    platform.answerFile(QString::fromStdString(programFile("broken.bmp")));
    platform.answerMessage(MessageAnswer::ok);
    form->ChargerImage();
    EXPECT_EQ(textureFileColour(3), textureColour(3));
    EXPECT_EQ(platform.messages().back().toStdString(), "Le fichier « " + programFile("broken.bmp") +
                                                            " » n'est pas une image lisible (le fichier est tronqué) : aucune texture n'a été remplacée.");
    EXPECT_TRUE(form->menuBar()->isEnabled());
}

TEST_F(TilesetImport, AFailedWriteReplacesNoTextureAndSaysWhy)
{
    writeBytes(programFile("set.bmp"), tilesetOf(512, 352));
    // A folder takes the place of texture 40, so its file can't be written. Texture 0 comes
    // earlier in the order and must still be the old one: the import replaces all textures or
    // none.
    std::filesystem::remove(settings.texturePicture(folder.path(), 40));
    std::filesystem::create_directory(settings.texturePicture(folder.path(), 40));
    platform.answerFile(QString::fromStdString(programFile("set.bmp")));
    platform.answerMessage(MessageAnswer::ok);
    form->ChargerImage();
    EXPECT_EQ(textureFileColour(0), textureColour(0));
    EXPECT_EQ(platform.messages().size(), 1u) << "no voila after a failure";
    EXPECT_TRUE(platform.messages().back().contains(QString::fromStdString(settings.texturePicture(folder.path(), 40))));
}

} // namespace
