#pragma once

#include "bmp.h"

#include <array>
#include <cstdint>
#include <vector>

namespace artgen {

using Colour = std::uint32_t;

constexpr Colour rgb(std::uint32_t value) { return 0xFF000000u | value; }

// A colour scaled towards black (factor < 1) or white (factor > 1), keeping its warmth.
Colour shade(Colour colour, double factor);
Colour mix(Colour a, Colour b, double t);

// Five colours of one material, darkest first; shading picks from them so every
// picture keeps to the same small palette.
struct Ramp {
    std::array<Colour, 5> colours;
    Colour operator[](int i) const { return colours[std::size_t(i < 0 ? 0 : i > 4 ? 4 : i)]; }
    // The colour for a brightness in [0, 1], dithered by position.
    Colour lit(double brightness, int x, int y) const;
};

// A rectangle of the sheet in its own coordinates; writes outside it are dropped, so
// shapes can be drawn without clipping them first.
class Area {
public:
    Area(core::Picture& picture, int left, int top, int width, int height)
        : picture_(&picture), left_(left), top_(top), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Colour get(int x, int y) const { return picture_->pixel(left_ + x, top_ + y); }
    void set(int x, int y, Colour colour)
    {
        if (contains(x, y))
            picture_->setPixel(left_ + x, top_ + y, colour);
    }
    // The tile at (column, row) of this area, in tiles.
    Area tile(int column, int row) const { return Area(*picture_, left_ + column * 32, top_ + row * 32, 32, 32); }

private:
    core::Picture* picture_;
    int left_;
    int top_;
    int width_;
    int height_;
};

// A 32 × 32 material that repeats seamlessly: pixel (x, y) stands for every (x mod 32, y mod 32).
struct Texture {
    std::array<Colour, 32 * 32> pixels{};
    Colour at(int x, int y) const { return pixels[std::size_t((y & 31) * 32 + (x & 31))]; }
    void set(int x, int y, Colour colour) { pixels[std::size_t((y & 31) * 32 + (x & 31))] = colour; }
};

// Deterministic hashing and noise; the seed keeps the materials apart.
std::uint32_t hash(int x, int y, std::uint32_t seed);
double hash01(int x, int y, std::uint32_t seed);
// Smooth value noise in [0, 1] on a lattice of `cell` pixels that wraps every 32 pixels.
double tileNoise(int x, int y, int cell, std::uint32_t seed);
// 4 × 4 ordered-dither threshold in [-0.5, 0.5).
double bayer(int x, int y);

void paint(Area area, const Texture& texture);
void fillRect(Area area, int x, int y, int w, int h, Colour colour);
// Darkens the ground under an object; the edge is dithered so it stays crisp pixel art.
void castShadow(Area area, double cx, double cy, double rx, double ry, double strength = 0.72);
// A vertical or horizontal line of `colour`, one pixel thick.
void hLine(Area area, int x1, int x2, int y, Colour colour);
void vLine(Area area, int x, int y1, int y2, Colour colour);
void outlineRect(Area area, int x, int y, int w, int h, Colour colour);

// A rounded, lit mass made of overlapping balls (foliage, bushes, rocks). Each ball
// has a height offset so the upper ones stand in front; the light comes from the top left.
struct Ball {
    double x;
    double y;
    double r;
    double lift = 0;
};
struct BlobStyle {
    Ramp ramp;
    Colour outline;
    double grain = 0;        // per-pixel variation of the brightness
    std::uint32_t seed = 1;
};
void drawBlob(Area area, const std::vector<Ball>& balls, const BlobStyle& style);

} // namespace artgen
