#include "randomtextures.h"

#include "randompick.h"

#include <algorithm>

RandomTextures::RandomTextures(std::uint64_t seed)
    : generator_(seed)
{
}

bool RandomTextures::toggle(std::int16_t texture)
{
    const auto found = std::find(textures_.begin(), textures_.end(), texture);
    if (found != textures_.end()) {
        textures_.erase(found);
        return false;
    }
    textures_.push_back(texture);
    return true;
}

bool RandomTextures::contains(std::int16_t texture) const
{
    return std::find(textures_.begin(), textures_.end(), texture) != textures_.end();
}

std::optional<std::int16_t> RandomTextures::valueFor(std::optional<std::int16_t> current)
{
    if (!picking())
        return current;
    return textures_[core::evenPickBelow(generator_, textures_.size())];
}
