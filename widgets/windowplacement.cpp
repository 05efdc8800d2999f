#include "windowplacement.h"

#include <QScreen>
#include <QWidget>

void placeSideBySide(QWidget* mainWindow, QWidget* companion)
{
    const QScreen* screen = mainWindow->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // Room for the title bars and borders that the window manager adds.
    constexpr int frameMargin = 32;
    constexpr int gap = 8;
    mainWindow->adjustSize();
    const QSize main = mainWindow->size();
    const QSize other = companion->size();
    const int width = main.width() + gap + other.width();
    const int height = std::max(main.height(), other.height()) + frameMargin;
    if (width > available.width() || height > available.height())
        return;
    const int left = available.left() + (available.width() - width) / 2;
    const int top = available.top() + (available.height() - height) / 2;
    mainWindow->move(left, top);
    companion->move(left + main.width() + gap, top);
}

void placeAtTopCentre(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window->move(available.left() + std::max(0, (available.width() - window->width()) / 2), available.top());
}
