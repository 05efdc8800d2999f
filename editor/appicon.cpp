/*
 * Paints the window icon in code, with no picture file. The shapes go onto the image from back to
 * front, so the order of the drawing calls decides what stays visible.
 */
#include "appicon.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace {

QImage drawIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor(0x5a, 0x9e, 0x3c));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    // Tufts of darker grass on a fixed pattern.
    painter.setBrush(QColor(0x46, 0x82, 0x2e));
    // The remainders stay within 0 to 30, so a tuft 1 wide and 2 high fits the 32 pixels. Tuft 3
    // lands at (8, 22).
    for (int i = 0; i < 24; ++i)
        painter.drawRect((i * 13) % 31, (i * 7 + i / 3) % 31, 1, 2);
    // The path to the door.
    painter.setBrush(QColor(0xc8, 0xa4, 0x6a));
    painter.drawRect(14, 24, 5, 8);
    // Walls, roof, door and window.
    painter.setBrush(QColor(0xe8, 0xd8, 0xb0));
    painter.drawRect(7, 14, 18, 11);
    painter.setBrush(QColor(0xb0, 0x3a, 0x2e));
    // The roof's base lies at 15, below the top of the walls at 14, and so must be drawn after
    // them.
    painter.drawPolygon(QPolygon({QPoint(4, 15), QPoint(16, 4), QPoint(28, 15)}));
    painter.setBrush(QColor(0x6a, 0x42, 0x22));
    painter.drawRect(14, 18, 5, 7);
    painter.setBrush(QColor(0x7c, 0xb8, 0xe0));
    painter.drawRect(9, 17, 3, 3);
    painter.drawRect(21, 17, 3, 3);
    return image;
}

} // namespace

// QPixmap needs the QGuiApplication to exist before this is called.
QIcon tolvekIcon()
{
    return QIcon(QPixmap::fromImage(drawIcon()));
}
