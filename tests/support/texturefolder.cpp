/*
 * Gives each texture number a repeatable flat colour and writes matching bitmaps, so a test can
 * tell from one centre pixel which texture was drawn.
 */
#include "texturefolder.h"

#include "bmp.h"

std::uint32_t textureColour(int number)
{
    // Number 0 gives n = 1, so red 67, green 131 and blue 69: 0xFF438345.
    const auto n = std::uint32_t(number + 1);
    return 0xFF000000u | ((n * 67u) % 256u) << 16 | ((n * 131u) % 256u) << 8 | ((n * 29u + 40u) % 256u);
}

void writeFlatPicture(const std::string& path, std::uint32_t argb)
{
    writeBytes(path, core::encodeBmp(core::makePicture(32, 32, argb)));
}

void writeTextures(const std::string& folder, const std::string& textureFolder, int count)
{
    for (int n = 0; n < count; ++n)
        writeFlatPicture(folder + textureFolder + "p" + std::to_string(n) + ".bmp", textureColour(n));
    writeFlatPicture(folder + textureFolder + "black.bmp", 0xFF000000u);
}

std::uint32_t centreColour(const QImage& picture)
{
    if (picture.isNull())
        return 0;
    return picture.pixel(picture.width() / 2, picture.height() / 2);
}
