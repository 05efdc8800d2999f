#pragma once

#include "bmp.h"
#include "fileerror.h"

#include <QImage>

#include <optional>
#include <string>

namespace platform {

// Why a picture was not loaded: its file could not be read, or what it holds was refused.
// The windows word it in their program's language.
struct PictureError {
    std::optional<core::FileError> file;
    core::PictureRefusal refusal;
};

// Loads the picture in a file: bitmaps with our own strict reader, which refuses
// truncated and oversized files; other kinds through Qt's readers with the same limits.
// A null image on failure, with the reason in `error` when given.
QImage loadPicture(const std::string& path, PictureError* error = nullptr);

// Between Qt's images and the pictures of the file code.
QImage imageOf(const core::Picture& picture);
core::Picture pictureOf(const QImage& image);

} // namespace platform
