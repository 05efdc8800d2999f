#include "windowplacement.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Room for the title bar and borders that the window manager adds, while a window
// that was never shown has no frame yet.
constexpr int frameAllowance = 32;
constexpr int gap = 8;

QSize frameSize(const QWidget* window)
{
    return frameOf(window).size();
}

} // namespace

// The platform window learns of its frame as soon as the window manager tells; the
// widget only at its next move, which may never come. A frame being built is told with
// margins below zero (the frame still smaller than the window).
QMargins frameMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    const QMargins told = handle ? handle->frameMargins() : QMargins();
    return told.left() >= 0 && told.top() >= 0 && told.right() >= 0 && told.bottom() >= 0 ? told : QMargins();
}

QRect frameOf(const QWidget* window)
{
    const QMargins margins = frameMargins(window);
    return window->geometry() + (margins.isNull() ? QMargins(0, 0, 0, frameAllowance) : margins);
}

// The widget's own move would take its frame to be the one it last learned of. A window
// framed is placed by its client area; one shown but not framed yet through its platform
// window, which asks the window manager to put the frame there when it makes it.
void moveFrameTo(QWidget* window, QPoint place)
{
    QWindow* handle = window->windowHandle();
    if (!handle || !window->isVisible())
        window->move(place);
    else if (const QMargins frame = frameMargins(window); !frame.isNull())
        window->setGeometry(QRect(place + QPoint(frame.left(), frame.top()), window->size()));
    else
        handle->setFramePosition(place);
}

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
    const QRect place = dockedPlace(frameOf(mainWindow), frameSize(companion), available);
    moveFrameTo(companion, place.topLeft());
}

void placeSideBySide(QWidget* mainWindow, QWidget* companion, const QRect& available)
{
    mainWindow->adjustSize();
    const QSize main = frameSize(mainWindow);
    const QSize other = frameSize(companion);
    const QSize both(main.width() + gap + other.width(), std::max(main.height(), other.height()));
    if (both.width() > available.width() || both.height() > available.height()) {
        moveFrameTo(mainWindow, available.topLeft());
        moveFrameTo(companion, dockedPlace(QRect(available.topLeft(), main), other, available).topLeft());
        return;
    }
    const QPoint corner = available.topLeft() + QPoint(available.width() - both.width(), available.height() - both.height()) / 2;
    moveFrameTo(mainWindow, corner);
    moveFrameTo(companion, corner + QPoint(main.width() + gap, 0));
}

void placeAtTopCentre(QWidget* mainWindow, const QWidget* companion, const QRect& available)
{
    const QSize main = frameSize(mainWindow);
    const QSize other = frameSize(companion);
    const bool roomBelow = main.height() + other.height() <= available.height();
    const int width = roomBelow ? main.width() : main.width() + other.width();
    const QRect place(available.left() + (available.width() - width) / 2, available.top(), main.width(), main.height());
    moveFrameTo(mainWindow, keptOnScreen(place, available).topLeft());
}

void placeOver(QWidget* window, const QWidget* owner, const QRect& available)
{
    QRect frame(QPoint(), frameSize(window));
    frame.moveCenter(frameOf(owner).center());
    moveFrameTo(window, keptOnScreen(frame, available).topLeft());
}

QSize frameLeavingRoomBelow(const QSize& mainFrame, const QSize& companionFrame, const QRect& available)
{
    const bool below = mainFrame.height() + companionFrame.height() <= available.height();
    const bool beside = mainFrame.width() + companionFrame.width() <= available.width();
    if (below || beside)
        return mainFrame;
    return mainFrame.boundedTo(QSize(available.width(), available.height() - companionFrame.height()));
}
