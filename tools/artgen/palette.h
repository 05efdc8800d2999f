/*
 * Holds the shared colours of the tile drawings, so a change here reaches each picture that uses
 * the name. A material has a Ramp of five steps, which drawing code either indexes directly or
 * reads through lit() with a brightness and a pixel position. Small details such as petals and the
 * lamp's glow take a single Colour instead. The definitions are inline, so several source files
 * can include the header and still share one object per name.
 */
#pragma once

#include "canvas.h"

// The suite's palette: warm ramps whose shadows lean to violet and highlights to gold,
// so every picture on the sheet belongs to the same world.
namespace artgen::palette {

inline constexpr Colour ink = rgb(0x2A1E1C);
inline constexpr Colour black = rgb(0x000000);

// Steps run from shadow at index 0 to highlight at index 4. Drawing code counts on that order: a
// vegetable takes grass[4] for its bright heart and grass[1] for its foot.
inline const Ramp grass{{rgb(0x2E4A2C), rgb(0x3F6A34), rgb(0x5C8C3A), rgb(0x7FAA45), rgb(0xA8C65A)}};
inline const Ramp leaves{{rgb(0x1F3A2A), rgb(0x2F5A32), rgb(0x4A7F38), rgb(0x6FA044), rgb(0x9CC35A)}};
inline const Ramp pine{{rgb(0x1A3030), rgb(0x24473C), rgb(0x336447), rgb(0x4A8250), rgb(0x6FA35E)}};
inline const Ramp sand{{rgb(0x9C7A4E), rgb(0xBC9A64), rgb(0xD6B67C), rgb(0xE6CC95), rgb(0xF2E2B4)}};
inline const Ramp dirt{{rgb(0x4E3526), rgb(0x6B4A32), rgb(0x8A6442), rgb(0xA47C52), rgb(0xC09A6A)}};
inline const Ramp water{{rgb(0x1C3A66), rgb(0x24507E), rgb(0x2F6A96), rgb(0x4A8CB4), rgb(0x8CC4D8)}};
// The darkest step is the same colour as water[2], so the two ramps overlap.
inline const Ramp shallow{{rgb(0x2F6A96), rgb(0x3E82A8), rgb(0x57A0BC), rgb(0x7CBCCA), rgb(0xB6E0E0)}};
inline const Ramp stone{{rgb(0x3E3A48), rgb(0x5E5866), rgb(0x827A84), rgb(0xA79E9E), rgb(0xCFC6BC)}};
inline const Ramp wood{{rgb(0x3E2418), rgb(0x5E3822), rgb(0x80502E), rgb(0xA4693C), rgb(0xC88A52)}};
inline const Ramp roof{{rgb(0x5A2220), rgb(0x80322A), rgb(0xA64634), rgb(0xC8623E), rgb(0xE08A58)}};
inline const Ramp thatch{{rgb(0x6A4A24), rgb(0x8E6A30), rgb(0xB48E42), rgb(0xD2AE58), rgb(0xE8CC7C)}};
inline const Ramp plaster{{rgb(0x8A7260), rgb(0xB09880), rgb(0xD2BC9C), rgb(0xE6D4B2), rgb(0xF4E8CC)}};
inline const Ramp carpet{{rgb(0x4A1828), rgb(0x6E2234), rgb(0x943040), rgb(0xB44A4C), rgb(0xD06A5A)}};
inline const Ramp gold{{rgb(0x7A5420), rgb(0xA87A2C), rgb(0xD0A240), rgb(0xE8C45C), rgb(0xF6E08A)}};
inline const Ramp glass{{rgb(0x22304A), rgb(0x34506E), rgb(0x4C7896), rgb(0x7AAAC0), rgb(0xC8E6EC)}};

inline constexpr Colour flowerRed = rgb(0xD8434A);
inline constexpr Colour flowerYellow = rgb(0xF2D04C);
inline constexpr Colour flowerWhite = rgb(0xF4EEDA);
inline constexpr Colour flowerBlue = rgb(0x6F90DA);
inline constexpr Colour flowerPink = rgb(0xE890B0);
inline constexpr Colour flowerViolet = rgb(0x9A6CC8);
inline constexpr Colour lampLight = rgb(0xFFE89A);

} // namespace artgen::palette
