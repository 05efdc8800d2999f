/*
 * Tries at construction, then on expose and move events of the native window, until one try finds
 * the frame known and ends the object.
 */
#include "keptonscreen.h"

#include "platform.h"
#include "windowplacement.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

KeptOnScreen::KeptOnScreen(QWidget* window, const platform::Platform& platform)
    : QObject(window)
    , window_(window)
    , platform_(platform)
{
    // Without a native handle by now, no filter is installed and nothing tries again.
    if (keep())
        deleteLater();
    else if (QWindow* handle = window->windowHandle())
        handle->installEventFilter(this);
}

bool KeptOnScreen::keep()
{
    const QWindow* handle = window_->windowHandle();
    // Null margins count as a frame not yet told, so a window that stays unframed is never moved.
    if (!handle || !handle->isExposed() || frameMargins(window_).isNull())
        return false;
    const QRect frame = frameOf(window_);
    if (const QRect kept = keptOnScreen(frame, platform_.availableArea(*window_)); kept != frame)
        moveFrameTo(window_, kept.topLeft());
    return true;
}

bool KeptOnScreen::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Expose || event->type() == QEvent::Move) && keep()) {
        // Deletion waits for the event loop; a move arriving before it would otherwise be
        // corrected again.
        watched->removeEventFilter(this);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
