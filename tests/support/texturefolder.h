#pragma once

#include "tempfolder.h"

#include <QImage>

#include <cstdint>
#include <string>

// The colour of texture `number` in test program folders: each texture one flat colour.
std::uint32_t textureColour(int number);

// Writes a flat 32 × 32 bitmap of one colour.
void writeFlatPicture(const std::string& path, std::uint32_t argb);

// Fills `folder` + `textureFolder` with p0.bmp … p<count-1>.bmp and black.bmp.
void writeTextures(const std::string& folder, const std::string& textureFolder, int count);

// The colour a cell's picture shows at its centre; 0 for no picture.
std::uint32_t centreColour(const QImage& picture);
