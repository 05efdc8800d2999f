#include "picture.h"

#include "bmp.h"
#include "fileio.h"

#include <QBuffer>
#include <QImageReader>

#include <cstring>

namespace platform {
namespace {

QImage readWithQt(const std::string& bytes, QString* error)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid()
        && (size.width() > core::maxPictureSide || size.height() > core::maxPictureSide
            || qint64(size.width()) * size.height() > core::maxPicturePixels)) {
        if (error)
            *error = QString("picture too large (%1 × %2)").arg(size.width()).arg(size.height());
        return {};
    }
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image;
}

} // namespace

QImage imageOf(const core::Picture& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    const std::size_t rowBytes = std::size_t(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.pixels.data() + std::size_t(y) * std::size_t(picture.width), rowBytes);
    return image;
}

core::Picture pictureOf(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    core::Picture picture = core::makePicture(argb.width(), argb.height());
    const std::size_t rowBytes = std::size_t(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(picture.pixels.data() + std::size_t(y) * std::size_t(picture.width), argb.constScanLine(y), rowBytes);
    return picture;
}

QImage loadPicture(const std::string& path, QString* error)
{
    std::string bytes;
    if (const auto failure = core::readWholeFile(path, bytes)) {
        if (error)
            *error = QString::fromStdString(failure->code.message());
        return {};
    }
    core::BmpResult bitmap = core::decodeBmp(bytes);
    if (bitmap.error.empty())
        return imageOf(bitmap.picture);
    if (bitmap.unsupported || bytes.compare(0, 2, "BM") != 0)
        return readWithQt(bytes, error);
    if (error)
        *error = QString::fromStdString(bitmap.error);
    return {};
}

} // namespace platform
