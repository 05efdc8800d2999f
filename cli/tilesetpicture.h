#pragma once

#include "bmp.h"

#include <string>

// The picture of a tileset, a PNG file as other tile editors save them or a Windows
// bitmap; a null picture, with `error` naming the file and the reason, when it cannot
// be used.
core::Picture loadTilesetPicture(const std::string& path, std::string& error);
