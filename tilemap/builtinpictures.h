#pragma once

#include <QIcon>
#include <QImage>

// The tile-map editor's window icon: four tiles of a map, one of them being painted.
QIcon brannicoskaroIcon();

// The picture every cell shows until it is painted or the map is redrawn: a plain
// 31 × 31 tile, so that an unpainted map still shows its grid of cells.
QImage builtInTilePicture();
