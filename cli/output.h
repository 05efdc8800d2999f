#pragma once

#include "bmp.h"
#include "filemessages.h"
#include "pngwriter.h"
#include "terrainmap.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the commands share: messages on standard error, and the terrains and pictures
// they read and write.

inline constexpr int usageStatus = 2;
inline constexpr int failureStatus = 1;

// "tolvek-cli: <message>" on standard error; returns `status`.
int fail(const std::string& message, int status = failureStatus);

// Refuses, with its size and memory, a picture too large to make.
bool pictureFits(std::int64_t width, std::int64_t height, std::string& refusal);

// The picture of a bitmap file; a null picture, with `error` set, when it cannot be used.
core::Picture loadBitmap(const std::string& path, std::string& error);
// The same, of the bytes read from the file at `path`.
core::Picture bitmapOf(const std::string& path, std::string_view bytes, std::string& error);

// The picture stretched to side × side pixels, without smoothing.
core::Picture scaledTo(const core::Picture& picture, int side);

// Writes a PNG picture atomically; empty on success, else why not.
std::string writePng(const TiledPicture& picture, const std::string& path, Progress* progress = nullptr);
