/*
 * Builds test palettes in known colours and drives a tile-map editor form with map files, dialog
 * answers and synthetic input. Construction puts the palette on disk, start() creates and loads
 * the form, and the helpers that open maps, send input or read cells dereference that form, so
 * start() must come first. Events go to the tile view with sendEvent, which returns after they are
 * handled, so results can be read at once.
 */
#include "tilemapfixture.h"

#include "bmp.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

std::uint32_t blockColour(int col, int row)
{
    // Block (1, 2) gives red 30, green 44 and blue 13: 0xFF1E2C0D. Columns and rows must stay
    // below 18, since 16 + 18 * 14 = 268 no longer fits in eight bits.
    return 0xFF000000u | std::uint32_t(16 + col * 14) << 16 | std::uint32_t(16 + row * 14) << 8 | std::uint32_t((col * 7 + row * 3) % 256);
}

void writePalette(const std::string& path, int width, int height)
{
    core::Picture picture = core::makePicture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, blockColour(x / 32, y / 32));
    writeBytes(path, core::encodeBmp(picture));
}

std::uint32_t colourAt(const QImage& picture, int x, int y)
{
    if (picture.isNull())
        return 0;
    return picture.pixel(x, y);
}

TileMapTest::TileMapTest()
    : platform("BrannicOskaro", folder.path())
{
    writePalette(programFile("defaut.bmp"), 128, 96);
}

void TileMapTest::start()
{
    form = std::make_unique<frmTileTest>(platform);
    form->load();
}

void TileMapTest::openMap(const std::string& name, const std::string& bytes)
{
    writeBytes(programFile(name), bytes);
    platform.answerFile(programPath(name));
    form->mnuOpen();
}

std::uint32_t TileMapTest::cellColour(int index) const
{
    const QImage& picture = cell(index).picture;
    // With no picture both halves are 0 and colourAt() returns 0, which no opaque block colour
    // equals.
    return colourAt(picture, picture.width() / 2, picture.height() / 2);
}

std::vector<std::string> TileMapTest::codes() const
{
    std::vector<std::string> all;
    const MAP& map = *form->currentMap();
    for (int i = 0; i < map.Rows() * map.Cols(); ++i)
        all.push_back(map.Item(std::int16_t(i))->Image());
    return all;
}

namespace {

void sendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

} // namespace

void TileMapTest::pressCell(int index, Qt::MouseButton button)
{
    // QRectF keeps the true middle: a 32 × 32 cell at the origin gives (16, 16), where QRect would
    // give (15, 15).
    sendMouse(*form->imgTile(), QEvent::MouseButtonPress, QRectF(cell(index).rect).center(), button, button);
}

void TileMapTest::releaseOver(int index, Qt::MouseButton button)
{
    // Qt's button state names what is still down after the event, so a release passes none.
    sendMouse(*form->imgTile(), QEvent::MouseButtonRelease, QRectF(cell(index).rect).center(), button, Qt::NoButton);
}

void TileMapTest::clickCell(int index, Qt::MouseButton button)
{
    pressCell(index, button);
    releaseOver(index, button);
}

void TileMapTest::movePointerTo(int index, Qt::MouseButtons held)
{
    sendMouse(*form->imgTile(), QEvent::MouseMove, QRectF(cell(index).rect).center(), Qt::NoButton, held);
}

bool TileMapTest::typeInView(int key, const QString& text)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(form->imgTile(), &event);
    return event.isAccepted();
}
