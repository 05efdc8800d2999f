#pragma once

#include <string>
#include <utility>

// One cell of a tile map: the code of the palette block painted there. Any text is
// kept as given; the editor itself only writes two-character codes.
class Tile {
public:
    const std::string& Image() const { return image_; }
    void setImage(std::string vData) { image_ = std::move(vData); }

private:
    std::string image_ = "00";
};
