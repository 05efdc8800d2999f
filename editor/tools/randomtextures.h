#pragma once

// The window's side: a Ctrl+click on a palette cell calls toggle() with its texture and
// frames every palette cell for which contains() is true; "Aléatoire" (key D) calls
// setOn(!isOn()). The brush asks valueFor() for each cell it paints, the rectangle fills
// pass valueAt() to TerrainEdit::ofRectangle, as the bucket fill does to ofRuns.

#include "randompick.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

// Random painting: the set of textures to pick from, and whether the mode is on. While
// it is on with a texture in the set, every painted or filled cell gets a pick from the
// set, each texture as likely; the same seed gives the same picks.
class RandomTextures {
public:
    explicit RandomTextures(std::uint64_t seed = std::random_device{}());

    // Adds the texture to the set, or removes it when it was in; whether it is in now.
    bool toggle(std::int16_t texture);
    bool contains(std::int16_t texture) const;
    // In the order they were added.
    const std::vector<std::int16_t>& textures() const { return textures_; }

    void setOn(bool on) { on_ = on; }
    bool isOn() const { return on_; }
    // Whether painting picks from the set: on, and the set holds a texture.
    bool picking() const { return on_ && !textures_.empty(); }

    // What a painted cell gets: a pick from the set while picking, else `current`.
    std::optional<std::int16_t> valueFor(std::optional<std::int16_t> current);
    // The same for each cell of a fill, as its value of cell (x, y).
    auto valueAt(std::optional<std::int16_t> current)
    {
        return [this, current](auto, auto) { return valueFor(current); };
    }

private:
    std::vector<std::int16_t> textures_;
    core::EvenPick pick_{0};
    bool on_ = false;
    std::mt19937_64 generator_;
};
