#include "windowplacement.h"

#include <QWidget>

#include <algorithm>

namespace {

// Room for the title bar and borders that the window manager adds, while a window
// that was never shown has no frame yet.
constexpr int frameAllowance = 32;
constexpr int gap = 8;

QSize frameSize(const QWidget* window)
{
    const QSize frame = window->frameGeometry().size();
    return frame != window->size() ? frame : window->size() + QSize(0, frameAllowance);
}

} // namespace

QRect keptOnScreen(QRect frame, const QRect& available)
{
    frame.moveLeft(std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width())));
    frame.moveTop(std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height())));
    return frame;
}

QRect dockedPlace(const QRect& mainFrame, const QSize& companionFrame, const QRect& available)
{
    const QRect below(QPoint(mainFrame.left(), mainFrame.bottom() + 1), companionFrame);
    const QRect candidates[] = {
        below,
        QRect(QPoint(mainFrame.left(), mainFrame.top() - companionFrame.height()), companionFrame),
        QRect(QPoint(mainFrame.right() + 1, mainFrame.top()), companionFrame),
        QRect(QPoint(mainFrame.left() - companionFrame.width(), mainFrame.top()), companionFrame),
    };
    for (const QRect& candidate : candidates)
        if (available.contains(candidate))
            return candidate;
    return keptOnScreen(below, available);
}

void dock(QWidget* companion, const QWidget* mainWindow, const QRect& available)
{
    companion->move(dockedPlace(mainWindow->frameGeometry(), companion->frameGeometry().size(), available).topLeft());
}

void placeSideBySide(QWidget* mainWindow, QWidget* companion, const QRect& available)
{
    mainWindow->adjustSize();
    const QSize main = frameSize(mainWindow);
    const QSize other = frameSize(companion);
    const QSize both(main.width() + gap + other.width(), std::max(main.height(), other.height()));
    if (both.width() > available.width() || both.height() > available.height()) {
        mainWindow->move(available.topLeft());
        companion->move(dockedPlace(QRect(available.topLeft(), main), other, available).topLeft());
        return;
    }
    const QPoint corner = available.topLeft() + QPoint(available.width() - both.width(), available.height() - both.height()) / 2;
    mainWindow->move(corner);
    companion->move(corner + QPoint(main.width() + gap, 0));
}

void placeAtTopCentre(QWidget* mainWindow, const QWidget* companion, const QRect& available)
{
    const QSize main = frameSize(mainWindow);
    const QSize other = frameSize(companion);
    const bool roomBelow = main.height() + other.height() <= available.height();
    const int width = roomBelow ? main.width() : main.width() + other.width();
    const QRect place(available.left() + (available.width() - width) / 2, available.top(), main.width(), main.height());
    mainWindow->move(keptOnScreen(place, available).topLeft());
}

void placeOver(QWidget* window, const QWidget* owner, const QRect& available)
{
    QRect frame(QPoint(), frameSize(window));
    frame.moveCenter(owner->frameGeometry().center());
    window->move(keptOnScreen(frame, available).topLeft());
}
