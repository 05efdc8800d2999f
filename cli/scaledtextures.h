#pragma once

#include "commandinputs.h"

#include "bmp.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// Each texture of a terrain's drawing, loaded once and scaled to the cell size. A texture
// with no picture file is drawn black, as the editors show it.
class ScaledTextures {
public:
    // The textures of the game folder `programFolder`, `side` pixels square; each picture
    // read is noted in `inputs`.
    ScaledTextures(std::string programFolder, int side, CommandInputs& inputs);

    // Loads the texture of one cell; false, with `error` set, when its picture cannot be
    // used.
    bool load(std::int16_t number, std::string& error);

    // A texture loaded before.
    const core::Picture& operator[](std::int16_t number) const { return *byNumber_[std::uint16_t(number)]; }

    // Tells on standard error each texture drawn black and the cells it covers.
    void tellDrawnBlack(const std::string& terrainPath) const;

private:
    std::string programFolder_;
    int side_;
    CommandInputs& inputs_;
    const core::Picture black_;
    std::map<std::int16_t, std::int64_t> drawnBlack_;
    std::unordered_map<std::int16_t, core::Picture> textures_;
    std::vector<const core::Picture*> byNumber_;
};
