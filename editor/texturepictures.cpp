#include "texturepictures.h"

#include "editorsettings.h"
#include "picture.h"
#include "platform.h"

namespace {

// A picture whose every pixel is opaque is kept without its alpha channel: it is drawn as
// a plain copy, and the view over it paints opaque, not the window under it first.
QImage withoutUnusedAlpha(QImage picture)
{
    if (picture.format() != QImage::Format_ARGB32)
        return picture;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(row[x]) != 0xFF)
                return picture;
    }
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TexturePictures::TexturePictures(const platform::Platform& platform, const EditorSettings& settings)
    : platform_(platform)
    , settings_(settings)
{
}

const QImage& TexturePictures::texture(std::int16_t number)
{
    auto found = textures_.find(number);
    if (found == textures_.end())
        found = textures_.emplace(number, withoutUnusedAlpha(platform::loadPicture(settings_.texturePicture(platform_.programFolder(), number)))).first;
    return found->second;
}

const QImage& TexturePictures::black()
{
    if (!black_)
        black_ = withoutUnusedAlpha(platform::loadPicture(settings_.blackPicture(platform_.programFolder())));
    return *black_;
}

void TexturePictures::forget()
{
    textures_.clear();
    black_.reset();
}
