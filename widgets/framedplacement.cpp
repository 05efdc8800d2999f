#include "framedplacement.h"

#include "windowplacement.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

FramedPlacement::FramedPlacement(std::vector<QWidget*> windows, std::function<void()> place)
    : windows_(std::move(windows))
    , place_(std::move(place))
{
    for (QWidget* window : windows_)
        if (QWindow* handle = window->windowHandle())
            handle->installEventFilter(this);
    this->place();
}

// The frames are noted first: moving the windows brings events, which then find the
// frames unchanged.
void FramedPlacement::place()
{
    placedWith_.clear();
    for (const QWidget* window : windows_)
        placedWith_.push_back(frameMargins(window));
    place_();
    if (std::none_of(placedWith_.begin(), placedWith_.end(), [](const QMargins& frame) { return frame.isNull(); }))
        for (QWidget* window : windows_)
            if (QWindow* handle = window->windowHandle())
                handle->removeEventFilter(this);
}

// The window manager frames a window before it shows it, and a window moved by its frame
// may keep its place: an exposure is then the only news of the frame.
bool FramedPlacement::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize) {
        for (std::size_t i = 0; i < windows_.size(); ++i)
            if (frameMargins(windows_[i]) != placedWith_[i]) {
                place();
                break;
            }
    }
    return QObject::eventFilter(watched, event);
}
