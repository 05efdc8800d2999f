/*
 * Shows a picture pixel for pixel and passes on mouse presses as signals.
 */
#include "paletteimage.h"

#include <QMouseEvent>
#include <QPainter>

PaletteImage::PaletteImage(QWidget* parent)
    : QWidget(parent)
{
    // Qt then skips clearing the background, so paintEvent has to cover what it is asked to paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(0, 0);
}

void PaletteImage::setPicture(const QImage& picture)
{
    picture_ = picture;
    // Equal sizes let widget coordinates serve as picture pixels.
    setFixedSize(picture_.size());
    update();
}

void PaletteImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.drawImage(exposed.topLeft(), picture_, exposed);
}

void PaletteImage::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->position().toPoint());
}

void PaletteImage::mouseDoubleClickEvent(QMouseEvent*)
{
    emit doubleClicked();
}
