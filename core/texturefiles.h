#pragma once

#include <string>

namespace core {

// The texture pictures of a program folder: texture `number` is "p" + number + ".bmp"
// in the texture folder ("/data/editor/" for the full editor, "/data/" for the reduced
// build), beside "black.bmp", the picture of cells outside the terrain.
inline constexpr const char* editorTextureFolder = "/data/editor/";

inline std::string texturePicturePath(const std::string& programFolder, const std::string& textureFolder, int number)
{
    return programFolder + textureFolder + "p" + std::to_string(number) + ".bmp";
}

inline std::string blackPicturePath(const std::string& programFolder, const std::string& textureFolder)
{
    return programFolder + textureFolder + "black.bmp";
}

} // namespace core
