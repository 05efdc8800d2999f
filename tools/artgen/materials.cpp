/*
 * Builds the 32 × 32 ground materials pixel by pixel. Most start from tileNoise turned into
 * brightness and dithered through a palette ramp, with joints, specks or small stamps set over
 * that base. They repeat without a seam because the noise wraps at 32, the patterns have periods
 * that fit into 32, and Texture::set wraps coordinates past the edge. Fixed seeds make each call
 * give the same pixels, so the functions at the end can build a texture once and hand out a
 * reference to it.
 */
#include "materials.h"

#include "palette.h"

#include <cmath>

namespace artgen {
namespace {

// Decorations of the grass variants keep two pixels off the border: the variants share
// their base, so any pair of them joins without a cut tuft.
struct Spot {
    int x;
    int y;
};

// Both coordinates run from 3 to 28. A tuft reaches two rows up and one down, so it stays within
// rows 1 to 29 and never wraps to the other side.
Spot innerSpot(int i, std::uint32_t seed)
{
    return {3 + int(hash(i, 0, seed) % 26u), 3 + int(hash(i, 1, seed) % 26u)};
}

void drawTuft(Texture& t, Spot s)
{
    t.set(s.x - 1, s.y - 1, palette::grass[4]);
    t.set(s.x + 1, s.y - 2, palette::grass[4]);
    t.set(s.x, s.y, palette::grass[3]);
    t.set(s.x - 1, s.y, palette::grass[1]);
    t.set(s.x + 1, s.y, palette::grass[1]);
    t.set(s.x, s.y + 1, palette::grass[1]);
}

void drawClover(Texture& t, Spot s)
{
    const Spot leaves[] = {{0, -1}, {-1, 0}, {1, 0}};
    for (const Spot& l : leaves) {
        t.set(s.x + l.x, s.y + l.y, palette::grass[3]);
        t.set(s.x + l.x, s.y + l.y + 1, palette::grass[1]);
    }
    // Has to come last, because the lower pixel of the top leaf falls on the centre and would
    // leave it dark.
    t.set(s.x, s.y, palette::grass[4]);
}

} // namespace

Texture grassTexture(GrassKind kind)
{
    Texture t;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The weights add up to 1, so brightness stays between 0.26 and 0.76. After dithering
            // that gives colours 1 to 3, which leaves the brightest one to the tufts and clover.
            const double n = 0.65 * tileNoise(x, y, 8, 11) + 0.35 * tileNoise(x, y, 4, 12);
            t.set(x, y, palette::grass.lit(0.26 + n * 0.5, x, y));
        }
    // Plain and clover grass share seed 20, so the four tufts of clover grass are the first four
    // of the plain one.
    const int tufts = kind == GrassKind::tufts ? 14 : kind == GrassKind::clover ? 4 : 7;
    for (int i = 0; i < tufts; ++i)
        drawTuft(t, innerSpot(i, kind == GrassKind::tufts ? 21 : 20));
    if (kind == GrassKind::clover)
        for (int i = 0; i < 6; ++i)
            drawClover(t, innerSpot(i, 23));
    return t;
}

Texture sandTexture()
{
    Texture t;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double n = tileNoise(x, y, 8, 31) * 0.6 + tileNoise(x, y, 4, 32) * 0.4;
            Colour c = palette::sand.lit(0.45 + n * 0.35, x, y);
            // Independent of the noise: about 4% of the pixels turn dark and 3% light, whatever
            // the shade beneath.
            const double speck = hash01(x, y, 33);
            if (speck < 0.04)
                c = palette::sand[1];
            else if (speck > 0.97)
                c = palette::sand[4];
            t.set(x, y, c);
        }
    return t;
}

Texture dirtTexture()
{
    Texture t;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double n = tileNoise(x, y, 8, 41) * 0.6 + tileNoise(x, y, 4, 42) * 0.4;
            t.set(x, y, palette::dirt.lit(0.3 + n * 0.45, x, y));
        }
    // Each stone is 2 × 2 pixels, lit above and dark below. One at x = 31 continues in column 0,
    // as Texture::set wraps.
    for (int i = 0; i < 9; ++i) {
        const int x = int(hash(i, 0, 43) % 32u), y = int(hash(i, 1, 43) % 32u);
        t.set(x, y, palette::dirt[4]);
        t.set(x + 1, y, palette::dirt[3]);
        t.set(x, y + 1, palette::dirt[0]);
        t.set(x + 1, y + 1, palette::dirt[1]);
    }
    return t;
}

Texture soilTexture()
{
    Texture t;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Furrows every eight pixels, lit on their upper slope.
            const int row = y & 7;
            const double n = tileNoise(x, y, 4, 47) * 0.3;
            // The steps run from lit slope to dark trough, and the noise adds up to 0.3. The
            // eight-row cycle fits four times into the tile, so furrows continue into the tile
            // below.
            const double light = row < 2 ? 0.65 : row < 5 ? 0.4 : row < 7 ? 0.22 : 0.05;
            t.set(x, y, palette::dirt.lit(light + n, x, y));
        }
    return t;
}

Texture waterTexture(bool deep)
{
    const Ramp& ramp = deep ? palette::water : palette::shallow;
    const std::uint32_t seed = deep ? 51 : 52;
    Texture t;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double n = tileNoise(x, y, 8, seed) * 0.7 + tileNoise(x, y, 16, seed + 5) * 0.3;
            t.set(x, y, ramp.lit(0.18 + n * 0.4, x, y));
        }
    // Short ripples: a light crest with a darker trough below.
    for (int i = 0; i < 4; ++i) {
        // Each ripple has its own band of eight rows. The crest is at most 5 rows down and the
        // trough 6, so ripples never touch, while x may run over the edge and wrap.
        const int x = int(hash(i, 0, seed + 9) % 32u), y = i * 8 + int(hash(i, 1, seed + 9) % 6u);
        const int length = 3 + int(hash(i, 2, seed + 9) % 4u);
        for (int k = 0; k < length; ++k) {
            // Only ripples of 5 or 6 pixels get the brightest colour, and only between their ends.
            t.set(x + k, y, k == 0 || k == length - 1 || length < 5 ? ramp[3] : ramp[4]);
            t.set(x + k + 1, y + 1, ramp[1]);
        }
    }
    return t;
}

Texture pavingTexture()
{
    Texture t;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Slabs of 16 × 16, every other row shifted by half a slab.
            const int shiftedX = (x + ((y / 16) % 2) * 8) & 31;
            const int sx = shiftedX % 16, sy = y % 16;
            const double tone = hash01(shiftedX / 16, y / 16, 61) * 0.16;
            const double n = tileNoise(x, y, 4, 62) * 0.18;
            Colour c = palette::stone.lit(0.55 + tone + n, x, y);
            // The order of the tests settles the corners: where a joint meets a lit edge, the
            // joint wins.
            if (sx == 15 || sy == 15)
                c = palette::stone[1];
            else if (sx == 0 || sy == 0)
                c = palette::stone[4];
            else if (sx == 14 || sy == 14)
                c = palette::stone[2];
            t.set(x, y, c);
        }
    return t;
}

Texture cobbleTexture()
{
    // Rounded stones around jittered centres on a wrapping 4 × 4 lattice.
    struct Centre {
        double x;
        double y;
        double tone;
    };
    Centre centres[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            centres[j * 4 + i] = {i * 8 + 4 + (hash01(i, j, 71) - 0.5) * 4 + (j % 2) * 4,
                                  j * 8 + 4 + (hash01(i, j, 72) - 0.5) * 3, hash01(i, j, 73)};
    Texture t;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double best = 1e9, second = 1e9;
            double dxBest = 0, dyBest = 0, tone = 0;
            for (const Centre& c : centres)
                for (int oy = -32; oy <= 32; oy += 32)
                    for (int ox = -32; ox <= 32; ox += 32) {
                        const double dx = x + 0.5 - (c.x + ox), dy = y + 0.5 - (c.y + oy);
                        const double d = std::sqrt(dx * dx + dy * dy);
                        if (d < best) {
                            // The old best must move to second before it is replaced, or the gap
                            // to the runner-up would be lost.
                            second = best;
                            best = d;
                            dxBest = dx;
                            dyBest = dy;
                            tone = c.tone;
                        } else if (d < second) {
                            second = d;
                        }
                    }
            // Nearly equal distances mean the pixel lies between two stones. Distances 3.0 and 4.2
            // differ by 1.2 and give a joint; 3.0 and 5.2 differ by 2.2 and give the darker rim.
            if (second - best < 1.6) {
                t.set(x, y, palette::dirt[0]);
                continue;
            }
            // Offsets up and to the left are negative and so brighten: (-3, -3) adds 0.36.
            const double light = 0.55 - (dxBest + dyBest) * 0.06 + tone * 0.2 - (second - best < 2.6 ? 0.25 : 0);
            t.set(x, y, palette::stone.lit(light, x, y));
        }
    return t;
}

Texture woodFloorTexture()
{
    Texture t;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Planks eight pixels tall with staggered joints.
            const int plank = y / 8;
            const int joint = int(hash(plank, 0, 81) % 16u) + plank * 9;
            // Multiplying y by 4 makes the noise change faster across the plank than along it,
            // which gives long streaks. The seed differs per plank, so streaks don't run on into
            // the next.
            const double grain = tileNoise(x, y * 4, 8, 82 + std::uint32_t(plank)) * 0.3;
            // Adding 32 keeps the dividend positive. With joint 20 the board changes at x = 4 and
            // x = 20, the same columns where the joint test below draws its line.
            const double tone = hash01(plank, (x + 32 - joint % 32) / 16 % 2, 83) * 0.15;
            Colour c = palette::wood.lit(0.5 + grain + tone - 0.1, x, y);
            if (y % 8 == 7)
                c = palette::wood[0];
            else if (y % 8 == 0)
                c = palette::wood[3];
            else if ((x - joint) % 16 == 0)
                c = palette::wood[1];
            t.set(x, y, c);
        }
    return t;
}

// Built on the first call and kept until the program ends, so callers may store the address, as
// dirtLayers does.
const Texture& grassGround()
{
    static const Texture texture = grassTexture();
    return texture;
}

const Texture& sandGround()
{
    static const Texture texture = sandTexture();
    return texture;
}

const Texture& dirtGround()
{
    static const Texture texture = dirtTexture();
    return texture;
}

// Shallow and deep water need a static each, because the flag selects both the ramp and the seeds.
const Texture& shallowGround()
{
    static const Texture texture = waterTexture(false);
    return texture;
}

const Texture& deepGround()
{
    static const Texture texture = waterTexture(true);
    return texture;
}

const Texture& floorGround()
{
    static const Texture texture = woodFloorTexture();
    return texture;
}

} // namespace artgen
