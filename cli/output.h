#pragma once

#include "fileerror.h"

#include <QImage>

#include <cstdint>
#include <string>

// What the commands share: messages on standard error and the pictures they write.

inline constexpr int usageStatus = 2;
inline constexpr int failureStatus = 1;

// "tolvek-cli: <message>" on standard error; returns `status`.
int fail(const std::string& message, int status = failureStatus);
std::string describe(const core::FileError& error);

// Refuses, with its size and memory, a picture too large to make.
bool pictureFits(std::int64_t width, std::int64_t height, std::string& refusal);

// Writes a PNG picture atomically; empty on success, else why not.
std::string writePng(const QImage& image, const std::string& path);
