#include "texturepictures.h"

#include "editorsettings.h"
#include "picture.h"
#include "platform.h"

TexturePictures::TexturePictures(const platform::Platform& platform, const EditorSettings& settings)
    : platform_(platform)
    , settings_(settings)
{
}

const QImage& TexturePictures::texture(std::int16_t number)
{
    auto found = textures_.find(number);
    if (found == textures_.end())
        found = textures_.emplace(number, platform::loadPicture(settings_.texturePicture(platform_.programFolder(), number))).first;
    return found->second;
}

const QImage& TexturePictures::black()
{
    if (!black_)
        black_ = platform::loadPicture(settings_.blackPicture(platform_.programFolder()));
    return *black_;
}

void TexturePictures::forget()
{
    textures_.clear();
    black_.reset();
}
