#include "windowplacement.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <tuple>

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

namespace {

std::int64_t overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : std::int64_t(common.width()) * common.height();
}

// Pixels between two rectangles, across and down; none where they touch or overlap.
int distance(const QRect& a, const QRect& b)
{
    const int across = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int down = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return across + down;
}

} // namespace

QRect clearPlace(const QSize& frame, const QList<QRect>& others, const QRect& available)
{
    // The places worth trying: edges of the area, and aligned with the edges of each other
    // frame or beside them, a gap away.
    QList<int> lefts{available.left(), available.right() + 1 - frame.width()};
    QList<int> tops{available.top(), available.bottom() + 1 - frame.height()};
    for (const QRect& other : others) {
        lefts << other.left() << other.right() + 1 + gap << other.left() - gap - frame.width() << other.right() + 1 - frame.width();
        tops << other.top() << other.bottom() + 1 + gap << other.top() - gap - frame.height() << other.bottom() + 1 - frame.height();
    }
    // Covered pixels, then the distance to the first frame, then to all of them.
    using Score = std::tuple<std::int64_t, int, int>;
    QRect best;
    Score bestScore;
    for (const int left : lefts)
        for (const int top : tops) {
            const QRect place = keptOnScreen(QRect(QPoint(left, top), frame), available);
            Score score{0, others.isEmpty() ? 0 : distance(place, others.first()), 0};
            for (const QRect& other : others) {
                std::get<0>(score) += overlap(place, other);
                std::get<2>(score) += distance(place, other);
            }
            if (best.isNull() || score < bestScore) {
                best = place;
                bestScore = score;
            }
        }
    return best;
}

void placeClearOf(QWidget* window, const QList<const QWidget*>& others, const QRect& available)
{
    QList<QRect> frames;
    QSize frame = frameSize(window);
    for (const QWidget* other : others) {
        if (!other || !other->isVisible())
            continue;
        frames << frameOf(other);
        // A window not framed yet is likely to be framed as the first framed one is.
        const QMargins margins = frameMargins(other);
        if (frameMargins(window).isNull() && !margins.isNull() && frames.size() == 1)
            frame = (window->geometry() + margins).size();
    }
    moveFrameTo(window, clearPlace(frame, frames, available).topLeft());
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
