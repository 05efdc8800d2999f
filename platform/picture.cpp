/*
 * Turns a file's bytes into a QImage and converts between QImage and core::Picture. loadPicture
 * reads the whole file, tries core::decodeBmp first and falls back to readWithQt for what that
 * decoder does not handle. A failure fills one part of the PictureError, file or refusal, and
 * gives a null image.
 */
#include "picture.h"

#include "bmp.h"
#include "fileio.h"

#include <QBuffer>
#include <QImageReader>

#include <cstring>

namespace platform {
namespace {

core::PictureFault faultOf(QImageReader::ImageReaderError error)
{
    return error == QImageReader::UnsupportedFormatError ? core::PictureFault::unknownKind : core::PictureFault::damagedData;
}

QImage readWithQt(const std::string& bytes, core::PictureRefusal& refusal)
{
    // The array borrows the bytes without copying them, so they must outlive the buffer and the
    // reader.
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    // The size is asked for before decoding, so that an oversized picture is refused before its
    // pixels take memory. A format that does not tell its size skips this test.
    const QSize size = reader.size();
    if (size.isValid()
        && (size.width() > core::maxPictureSide || size.height() > core::maxPictureSide
            || qint64(size.width()) * size.height() > core::maxPicturePixels)) {
        refusal = {core::PictureFault::tooLarge, size.width(), size.height()};
        return {};
    }
    QImage image = reader.read();
    if (image.isNull())
        refusal = {faultOf(reader.error())};
    return image;
}

} // namespace

QImage imageOf(const core::Picture& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    // Row starts count pixels while rowBytes counts bytes: at width 3, row 2 starts at pixel 6 and
    // copies 12 bytes.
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

QImage loadPicture(const std::string& path, PictureError* error)
{
    PictureError ignored;
    PictureError& failure = error ? *error : ignored;
    std::string bytes;
    if (auto readError = core::readWholeFile(path, bytes)) {
        failure.file = std::move(readError);
        return {};
    }
    core::BmpResult bitmap = core::decodeBmp(bytes);
    if (!bitmap.refused())
        return imageOf(bitmap.picture);
    // Only these refusals get a second try with Qt; a bitmap refused for another reason stays
    // refused.
    if (bitmap.unsupported() || bitmap.refusal.fault == core::PictureFault::notBitmap)
        return readWithQt(bytes, failure.refusal);
    failure.refusal = bitmap.refusal;
    return {};
}

} // namespace platform
