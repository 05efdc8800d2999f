#pragma once

#include "canvas.h"

// The ground materials, each a seamless 32 × 32 texture. Every tile that shows a
// material takes its pixels from the same texture, so neighbouring tiles always join.
namespace artgen {

enum class GrassKind { plain, tufts, clover };

Texture grassTexture(GrassKind kind = GrassKind::plain);
Texture sandTexture();
Texture dirtTexture();
Texture soilTexture();
Texture waterTexture(bool deep);
Texture pavingTexture();
Texture cobbleTexture();
Texture woodFloorTexture();

// The shared instances, built once.
const Texture& grassGround();
const Texture& sandGround();
const Texture& dirtGround();
const Texture& shallowGround();
const Texture& deepGround();
const Texture& floorGround();

} // namespace artgen
