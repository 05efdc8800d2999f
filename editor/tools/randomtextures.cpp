/*
 * Keeps the set of textures and draws from it, rebuilding the picker whenever the set changes
 * size.
 */
#include "randomtextures.h"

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
        // The picker must match the new size, or its index could fall outside textures_.
        pick_ = core::EvenPick(textures_.size());
        return false;
    }
    textures_.push_back(texture);
    pick_ = core::EvenPick(textures_.size());
    return true;
}

bool RandomTextures::contains(std::int16_t texture) const
{
    return std::find(textures_.begin(), textures_.end(), texture) != textures_.end();
}

std::optional<std::int16_t> RandomTextures::valueFor(std::optional<std::int16_t> current)
{
    // Returning here leaves the generator untouched, so painting without picks does not shift the
    // seeded sequence.
    if (!picking())
        return current;
    return textures_[pick_(generator_)];
}
