#pragma once

#include <QMargins>
#include <QObject>

#include <functional>
#include <vector>

class QWidget;

// Places windows now, and again each time the window manager frames one of them or
// changes a frame, until every one is framed. A place worked out before a frame is known
// is off by the frame, and a busy window manager frames windows well after they show.
class FramedPlacement : public QObject {
public:
    FramedPlacement(std::vector<QWidget*> windows, std::function<void()> place);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    std::vector<QWidget*> windows_;
    std::vector<QMargins> placedWith_;
    std::function<void()> place_;
};
