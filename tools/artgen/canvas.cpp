/*
 * Draws into a shared picture through an Area, which maps local coordinates onto it. Brightness
 * becomes colour in rampIndex, which adds the bayer threshold of the pixel's position and rounds
 * to one of a Ramp's five steps. Variation comes from hash, a pure function of position and seed
 * that hash01 and tileNoise build on, so equal arguments give equal pixels. Shapes overwrite what
 * is there, except castShadow, which darkens the existing pixels and so has to follow the ground
 * and precede the object.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

int channel(Colour c, int shift) { return int((c >> shift) & 0xFFu); }

Colour fromChannels(double r, double g, double b)
{
    // Clamping comes before the unsigned cast; a negative channel would otherwise wrap to a huge
    // value and spill into its neighbours.
    auto clamp = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0l, 255l)); };
    return 0xFF000000u | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

// The dither moves the rounding point by at most 0.33 of a step, so the index stays within 0 to 4.
// Brightness 0.5 gives 2.17 to 2.83, a flat 2, while 0.6 gives 2.57 to 3.23, a mix of 2 and 3.
int rampIndex(double brightness, int x, int y)
{
    return int(std::floor(std::clamp(brightness, 0.0, 1.0) * 4.0 + 0.5 + bayer(x, y) * 0.7));
}

} // namespace

Colour shade(Colour colour, double factor)
{
    const double r = channel(colour, 16), g = channel(colour, 8), b = channel(colour, 0);
    if (factor <= 1) // shadows drift towards violet rather than grey
        return fromChannels(r * factor, g * factor * 0.97, b * (factor + (1 - factor) * 0.25));
    // Lights move towards (255, 240, 200), so a factor of 1.25 covers a quarter of the way there.
    const double t = factor - 1;
    return fromChannels(r + (255 - r) * t, g + (240 - g) * t, b + (200 - b) * t);
}

Colour mix(Colour a, Colour b, double t)
{
    return fromChannels(channel(a, 16) + (channel(b, 16) - channel(a, 16)) * t,
                        channel(a, 8) + (channel(b, 8) - channel(a, 8)) * t,
                        channel(a, 0) + (channel(b, 0) - channel(a, 0)) * t);
}

Colour Ramp::lit(double brightness, int x, int y) const { return (*this)[rampIndex(brightness, x, y)]; }

std::uint32_t hash(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B9u ^ std::uint32_t(x) * 0x85EBCA6Bu ^ std::uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Keeps the top 24 bits, which a double holds exactly, so the result is below 1.
double hash01(int x, int y, std::uint32_t seed) { return double(hash(x, y, seed) >> 8) / double(1u << 24); }

double tileNoise(int x, int y, int cell, std::uint32_t seed)
{
    // The cell size must divide 32. With cell 8 the period is 4, so the right-hand corner of
    // column 3 is column 0 again and the noise joins at the tile's edge.
    const int period = 32 / cell;
    const int cx = (x & 31) / cell, cy = (y & 31) / cell;
    const double fx = double((x & 31) % cell) / cell, fy = double((y & 31) % cell) / cell;
    auto corner = [&](int i, int j) { return hash01((cx + i) % period, (cy + j) % period, seed); };
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double sx = smooth(fx), sy = smooth(fy);
    const double top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * sx;
    const double bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

double bayer(int x, int y)
{
    static constexpr int matrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (matrix[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
}

void paint(Area area, const Texture& texture)
{
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            area.set(x, y, texture.at(x, y));
}

void fillRect(Area area, int x, int y, int w, int h, Colour colour)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            area.set(i, j, colour);
}

void castShadow(Area area, double cx, double cy, double rx, double ry, double strength)
{
    for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y)
        for (int x = int(cx - rx - 1); x <= int(cx + rx + 1); ++x) {
            // Area::get has no bounds check of its own, unlike set, so this test must come before
            // the read.
            if (!area.contains(x, y))
                continue;
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            const double d = dx * dx + dy * dy;
            // The core is solid; in the outer ring only the eight of sixteen dither positions with
            // a negative threshold are darkened.
            if (d <= 0.75 || (d <= 1 && bayer(x, y) < 0))
                area.set(x, y, shade(area.get(x, y), strength));
        }
}

void hLine(Area area, int x1, int x2, int y, Colour colour)
{
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
        area.set(x, y, colour);
}

void vLine(Area area, int x, int y1, int y2, Colour colour)
{
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        area.set(x, y, colour);
}

void outlineRect(Area area, int x, int y, int w, int h, Colour colour)
{
    hLine(area, x, x + w - 1, y, colour);
    hLine(area, x, x + w - 1, y + h - 1, colour);
    vLine(area, x, y, y + h - 1, colour);
    vLine(area, x + w - 1, y, y + h - 1, colour);
}

// Works in two passes, because the outline and the rim shadows look at neighbouring pixels whose
// front ball is known only after every ball has been tested.
void drawBlob(Area area, const std::vector<Ball>& balls, const BlobStyle& style)
{
    const int w = area.width(), h = area.height();
    std::vector<int> owner(std::size_t(w * h), -1);
    std::vector<double> height(std::size_t(w * h), 0);
    std::vector<int> level(std::size_t(w * h), 0);
    const double lx = -0.5, ly = -0.62, lz = 0.6;
    const double norm = std::sqrt(lx * lx + ly * ly + lz * lz);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t at = std::size_t(y * w + x);
            for (std::size_t i = 0; i < balls.size(); ++i) {
                const Ball& ball = balls[i];
                const double dx = x + 0.5 - ball.x, dy = y + 0.5 - ball.y;
                const double d2 = dx * dx + dy * dy;
                if (d2 > ball.r * ball.r)
                    continue;
                const double z = std::sqrt(ball.r * ball.r - d2);
                // The highest surface wins whatever the order of the balls; at equal height the
                // earlier ball stays.
                if (owner[at] >= 0 && z + ball.lift <= height[at])
                    continue;
                owner[at] = int(i);
                height[at] = z + ball.lift;
                // (dx, dy, z) has length r on the sphere, so dividing by r and norm gives the
                // cosine between surface and light.
                const double light = (dx * lx + dy * ly + z * lz) / (ball.r * norm);
                const double grain = (hash01(x, y, style.seed) - 0.5) * style.grain;
                level[at] = rampIndex(0.12 + 0.88 * std::max(0.0, light) + grain, x, y);
            }
        }

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t at = std::size_t(y * w + x);
            auto inside = [&](int i, int j) { return i >= 0 && j >= 0 && i < w && j < h && owner[std::size_t(j * w + i)] >= 0; };
            if (owner[at] < 0) {
                // The outline lies on empty pixels beside the mass, so it adds one pixel around
                // the balls.
                if (inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1))
                    area.set(x, y, style.outline);
                continue;
            }
            int step = level[at];
            // A ball lying in front of the one below it shades the pixels just under its rim.
            if (y > 0) {
                const std::size_t above = at - std::size_t(w);
                // The margin of 1 keeps nearly level balls from shading each other. The step may
                // drop below 0, which Ramp's index operator clamps to the darkest colour.
                if (owner[above] >= 0 && owner[above] != owner[at] && height[above] > height[at] + 1)
                    step -= 2;
            }
            area.set(x, y, style.ramp[step]);
        }
}

} // namespace artgen
