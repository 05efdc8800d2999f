/*
 * Drives the palette window through a started main form: a press at a pixel picks the 32-pixel
 * block under it. A pick shows in several places that have to agree: the code in Tag(), the 31 ×
 * 31 preview, the file temp.bmp and the frame around the block. Other tests load palette pictures
 * of odd, large or unusable content through the menu command. Answers to dialogs and messages are
 * queued on the scripted platform before the command that asks for them.
 */
#include "tilemapfixture.h"

#include "bmp.h"
#include "paletteimage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

#include <filesystem>

namespace {

using PaletteTest = TileMapTest;
using platform::MessageAnswer;

// Reads the file afresh at every call, so a check sees what the latest pick left on disk.
core::Picture scratchPicture(const std::string& path)
{
    return core::decodeBmp(readBytes(path)).picture;
}

TEST_F(PaletteTest, APressPicksTheBlockUnderThePointer)
{
    start();
    frmTextures& palette = *form->palette();
    struct Case {
        QPoint pixel;
        int col, row;
        QString code;
    };
    // The pixels lie at block edges: x 31 is still column 0 and x 32 is column 1. (127, 95) is the
    // last pixel of the 128 × 96 default palette: 127 / 32 = 3 and 95 / 32 = 2, so the code is
    // "32", column first.
    const Case cases[] = {{{31, 31}, 0, 0, "00"}, {{32, 0}, 1, 0, "10"}, {{0, 32}, 0, 1, "01"}, {{127, 95}, 3, 2, "32"}};
    for (const Case& c : cases) {
        palette.pressPalette(c.pixel);
        EXPECT_EQ(palette.Tag(), c.code);
        const QImage& preview = palette.previewPicture();
        ASSERT_EQ(preview.size(), QSize(31, 31));
        EXPECT_EQ(colourAt(preview, 0, 0), blockColour(c.col, c.row));
        EXPECT_EQ(colourAt(preview, 30, 30), blockColour(c.col, c.row));
        const core::Picture scratch = scratchPicture(programFile("temp.bmp"));
        ASSERT_EQ(scratch.width, 31) << "temp.bmp holds the preview's drawing area";
        ASSERT_EQ(scratch.height, 31);
        EXPECT_EQ(scratch.pixel(15, 15), blockColour(c.col, c.row));
        EXPECT_EQ(palette.imgZoom()->pixmap().toImage().pixel(15, 15), blockColour(c.col, c.row));
        EXPECT_EQ(palette.Palette2()->frames(), std::vector<QRect>{QRect(32 * c.col, 32 * c.row, 32, 32)})
            << "the palette frames the current block";
    }
}

TEST_F(PaletteTest, TheFrameFollowsTheCurrentTileOfEveryPick)
{
    start();
    EXPECT_TRUE(form->palette()->Palette2()->frames().empty()) << "nothing picked at start";
    form->mnuClear();
    EXPECT_EQ(form->palette()->Palette2()->frames(), std::vector<QRect>{QRect(0, 0, 32, 32)});
    // The two cells hold 00 and 21. The second is drawn last, and its column 2, row 1 puts the
    // frame at (64, 32).
    openMap("a.map", "2\r\n1\r\n0021\r\n");
    EXPECT_EQ(form->palette()->Palette2()->frames(), std::vector<QRect>{QRect(64, 32, 32, 32)})
        << "the redraw's last cell";
}

TEST_F(PaletteTest, CodesNeedNoMoreThanTwoDigits)
{
    // 20 columns by 18 rows leave blocks past index 15, the highest that one hexadecimal digit can
    // name.
    writePalette(programFile("wide.bmp"), 20 * 32, 18 * 32);
    start();
    platform.answerFile(programPath("wide.bmp"));
    form->mnuLoadPal();
    frmTextures& palette = *form->palette();
    // 330 / 32 = 10, written A, and 100 / 32 = 3.
    palette.pressPalette({330, 100});
    EXPECT_EQ(palette.Tag(), "A3");
    palette.pressPalette({15 * 32 + 5, 15 * 32 + 5});
    EXPECT_EQ(palette.Tag(), "FF");
    // Earlier picks left this file behind; with it gone, its absence at the end shows that the two
    // refused presses wrote nothing.
    std::filesystem::remove(programFile("temp.bmp"));
    palette.pressPalette({16 * 32, 0});
    palette.pressPalette({0, 17 * 32});
    EXPECT_EQ(palette.Tag(), "FF") << "blocks beyond the sixteenth column or row are not picked";
    EXPECT_EQ(colourAt(palette.previewPicture(), 0, 0), blockColour(15, 15));
    EXPECT_FALSE(std::filesystem::exists(programFile("temp.bmp")));
}

TEST_F(PaletteTest, APartBlockShowsThePreviewBackgroundBeyondThePicture)
{
    // A 48 × 40 picture cuts block (1, 1) down to 16 × 8 pixels: x 32 to 47 and y 32 to 39.
    writePalette(programFile("odd.bmp"), 48, 40);
    start();
    platform.answerFile(programPath("odd.bmp"));
    form->mnuLoadPal();
    form->palette()->pressPalette({40, 35});
    const QImage& preview = form->palette()->previewPicture();
    // Preview pixel (15, 7) is the last one the picture covers; one step to the right or down is
    // already background.
    EXPECT_EQ(colourAt(preview, 15, 7), blockColour(1, 1));
    EXPECT_EQ(colourAt(preview, 16, 7), 0xFFF0F0F0u);
    EXPECT_EQ(colourAt(preview, 15, 8), 0xFFF0F0F0u);
}

TEST_F(PaletteTest, LoadPaletteFitsTheWindowToThePicture)
{
    writePalette(programFile("small.bmp"), 64, 64);
    start();
    platform.answerFile(programPath("small.bmp"));
    form->mnuLoadPal();
    const auto dialogs = platform.callsOf(ScriptedPlatform::Kind::showOpen);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Open palette ...");
    EXPECT_EQ(dialogs[0].filter, "Bmp Files|*.bmp");
    frmTextures& palette = *form->palette();
    EXPECT_EQ(palette.palettePicture().size(), QSize(64, 64));
    // 2060 × 1360 twips, the frame included; the offscreen platform draws no frame.
    EXPECT_EQ(palette.frameGeometry().size(), QSize(137, 91));
    EXPECT_TRUE(palette.isVisible());
    EXPECT_EQ(palette.Tag(), "00") << "loading a palette leaves the current tile";
}

TEST_F(PaletteTest, LoadPaletteKeepsTheOldPaletteWhenThePictureFails)
{
    // This file can be read but holds no bitmap, so it fails at decoding, unlike the missing one,
    // which fails at opening.
    writeBytes(programFile("text.bmp"), "hello");
    start();
    const QSize before = form->palette()->size();
    struct Case {
        std::optional<QString> answer;
        QString message; // empty: none
    };
    // A dialog that yields no file passes silently; each path that fails brings one message naming
    // it.
    const Case cases[] = {
        {std::nullopt, {}},
        {programPath("missing.bmp"), "Cannot load the palette picture “" + programPath("missing.bmp") + "”: "},
        {programPath("text.bmp"), "Cannot load the palette picture “" + programPath("text.bmp") + "”: "},
    };
    for (const Case& c : cases) {
        platform.answerFile(c.answer);
        if (!c.message.isEmpty())
            platform.answerMessage(MessageAnswer::ok);
        // The platform's message list grows through the whole loop, so each case counts from what
        // was there before it.
        const auto shown = platform.messages().size();
        form->mnuLoadPal();
        const auto messages = platform.messages();
        ASSERT_EQ(messages.size(), shown + (c.message.isEmpty() ? 0 : 1));
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(messages.back().startsWith(c.message)) << messages.back().toStdString();
            EXPECT_TRUE(messages.back().endsWith("The palette was not changed.")) << messages.back().toStdString();
        }
        // 128 × 96 is the default palette, still in place after each case.
        EXPECT_EQ(form->palette()->palettePicture().size(), QSize(128, 96));
        EXPECT_EQ(form->palette()->size(), before);
    }
}

TEST_F(PaletteTest, AScratchPictureThatCannotBeWrittenIsReportedOnce)
{
    // A folder under the scratch file's name makes the write fail at every pick.
    std::filesystem::create_directory(programFile("temp.bmp"));
    start();
    // One answer serves two failing picks, because the second is expected to stay silent.
    platform.answerMessage(MessageAnswer::ok);
    form->palette()->pressPalette({40, 0});
    form->palette()->pressPalette({70, 0});
    const auto messages = platform.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith("Cannot write the picture of the current tile to “" + programPath("temp.bmp") + "”"))
        << messages[0].toStdString();
    EXPECT_EQ(form->palette()->Tag(), "20") << "the pick itself works";
    EXPECT_EQ(colourAt(form->palette()->previewPicture(), 0, 0), blockColour(2, 0));
}

TEST_F(PaletteTest, ADoubleClickAsksTheMainWindowToFill)
{
    start();
    int fills = 0;
    QObject::connect(form->palette(), &frmTextures::paletteDoubleClicked, [&] { ++fills; });
    QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(40, 40), QPointF(40, 40), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the count can be read at once.
    QCoreApplication::sendEvent(form->palette()->Palette2(), &press);
    EXPECT_EQ(fills, 1);
}

} // namespace
