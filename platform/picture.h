#pragma once

#include "bmp.h"

#include <QImage>
#include <QString>

#include <string>

namespace platform {

// Loads the picture in a file: bitmaps with our own strict reader, which refuses
// truncated and oversized files; other kinds through Qt's readers with the same limits.
// A null image on failure, with the reason in English in `error` when given.
QImage loadPicture(const std::string& path, QString* error = nullptr);

// Between Qt's images and the pictures of the file code.
QImage imageOf(const core::Picture& picture);
core::Picture pictureOf(const QImage& image);

} // namespace platform
