/*
 * Draws the toolbar's pictures in code, so these buttons need no image files. toolbarIcon matches
 * the key to a drawing function and hands it to drawn, which prepares a blank canvas and an
 * outline pen, runs the function and wraps the result as an icon. The drawing functions share no
 * state but the outline colour, and each sets its own brush before filling a shape.
 */
#include "toolbaricons.h"

#include "appicon.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <functional>

namespace {

const QColor outline(0x3a, 0x3a, 0x44);

QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    // The drawing functions use fixed coordinates within these 24 pixels, which also match the
    // toolbar's icon size.
    QImage image(24, 24, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(outline, 1));
    draw(painter);
    return QIcon(QPixmap::fromImage(image));
}

void page(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(5, 2), QPoint(14, 2), QPoint(19, 7), QPoint(19, 21), QPoint(5, 21)}));
    p.drawPolyline(QPolygon({QPoint(14, 2), QPoint(14, 7), QPoint(19, 7)}));
    // The pen can stay changed, since each icon gets its own painter.
    p.setPen(QColor(0xe0, 0xa0, 0x20));
    p.drawLine(12, 12, 12, 18);
    p.drawLine(9, 15, 15, 15);
}

void folder(QPainter& p)
{
    p.setBrush(QColor(0xe8, 0xb8, 0x48));
    p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(8, 5), QPoint(10, 7), QPoint(19, 7), QPoint(19, 19), QPoint(2, 19)}));
    p.setBrush(QColor(0xf6, 0xd2, 0x6e));
    // Painted last so that the front flap covers the lower part of the back.
    p.drawPolygon(QPolygon({QPoint(5, 10), QPoint(22, 10), QPoint(19, 19), QPoint(2, 19)}));
}

void disk(QPainter& p)
{
    p.setBrush(QColor(0x3c, 0x64, 0xb4));
    p.drawRect(3, 3, 18, 18);
    p.setBrush(Qt::white);
    p.drawRect(7, 3, 10, 7);
    p.setBrush(QColor(0x28, 0x28, 0x30));
    p.drawRect(7, 14, 10, 7);
}

void grid(QPainter& p)
{
    const QColor colours[] = {QColor(0x5a, 0x9e, 0x3c), QColor(0xc8, 0xa4, 0x6a), QColor(0x4a, 0x80, 0xc8)};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Colours repeat along the diagonals: row 1, column 2 gives 3 % 3 = 0, the same green
            // as the top left square.
            p.setBrush(colours[(row + column) % 3]);
            p.drawRect(3 + 6 * column, 3 + 6 * row, 6, 6);
        }
}

void text(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(4, 2, 16, 19);
    for (int y = 6; y <= 17; y += 4)
        p.drawLine(7, y, y == 17 ? 13 : 17, y);
}

void start(QPainter& p)
{
    p.setBrush(QColor(0x3c, 0xa0, 0x50));
    p.drawPolygon(QPolygon({QPoint(6, 3), QPoint(20, 12), QPoint(6, 21)}));
}

} // namespace

QIcon toolbarIcon(const QString& key)
{
    if (key == "nouveau2")
        return drawn(page);
    if (key == "ouvrir2")
        return drawn(folder);
    if (key == "souver2")
        return drawn(disk);
    if (key == "Terrain2")
        return drawn(grid);
    if (key == "Texte2")
        return drawn(text);
    if (key == "lancer")
        return drawn(start);
    // Any other key, including "aze", gets the application's icon.
    return tolvekIcon();
}
