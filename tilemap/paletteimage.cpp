/*
 * Shows a picture pixel for pixel with inverted frames over it. The setters store state and ask
 * for repaints; paintEvent draws the exposed part from that state, and mouse events leave as
 * signals.
 */
#include "paletteimage.h"

#include <QMouseEvent>
#include <QPainter>

PaletteImage::PaletteImage(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(0, 0);
}

void PaletteImage::setPicture(const QImage& picture)
{
    picture_ = picture;
    setFixedSize(picture_.size());
    update();
}

void PaletteImage::setFrames(std::vector<QRect> frames)
{
    // The old places are repainted too, or frames no longer listed would stay on screen.
    for (const QRect& frame : frames_)
        update(frame);
    frames_ = std::move(frames);
    for (const QRect& frame : frames_)
        update(frame);
}

void PaletteImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    // The picture goes first: inverting pixels that are already inverted would wipe a frame out.
    painter.drawImage(exposed.topLeft(), picture_, exposed);
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    for (const QRect& frame : frames_)
        if (frame.intersects(exposed)) {
            // A one-pixel pen reaches one pixel past the rectangle's width and height, so a
            // 32-pixel frame is drawn with 31.
            painter.drawRect(frame.adjusted(0, 0, -1, -1));
            painter.drawRect(frame.adjusted(1, 1, -2, -2));
        }
}

void PaletteImage::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->position().toPoint(), event->modifiers());
}

void PaletteImage::mouseDoubleClickEvent(QMouseEvent*)
{
    emit doubleClicked();
}
