/*
 * Paints the editor's two built-in pictures in code, so neither needs an image file.
 */
#include "builtinpictures.h"

#include <QPainter>

QIcon brannicoskaroIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    const QColor tiles[] = {QColor(0x5a, 0x9e, 0x3c), QColor(0x3c, 0x78, 0xc8), QColor(0xc8, 0xa4, 0x6a), QColor(0x8a, 0x8a, 0x8a)};
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(tiles[i]);
        // Squares of 14 pixels at a spacing of 15 leave a one-pixel gap: they begin at 1 and 16.
        painter.drawRect(1 + 15 * (i % 2), 1 + 15 * (i / 2), 14, 14);
    }
    painter.setBrush(QColor(0xb0, 0x3a, 0x2e));
    painter.drawPolygon(QPolygon({QPoint(18, 30), QPoint(30, 18), QPoint(31, 21), QPoint(21, 31)}));
    return QIcon(QPixmap::fromImage(image));
}

QImage builtInTilePicture()
{
    QImage image(31, 31, QImage::Format_RGB32);
    image.fill(QColor(0x9c, 0xa4, 0xac));
    QPainter painter(&image);
    painter.setPen(QColor(0xb8, 0xc0, 0xc8));
    painter.drawLine(0, 0, 30, 0);
    painter.drawLine(0, 0, 0, 30);
    painter.setPen(QColor(0x80, 0x88, 0x90));
    // Starting at 1 keeps the corner pixels of the light edges.
    painter.drawLine(30, 1, 30, 30);
    painter.drawLine(1, 30, 30, 30);
    return image;
}
