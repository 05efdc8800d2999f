#pragma once

#include <QObject>

class QWidget;
namespace platform {
class Platform;
}

// Leaves a shown window where the window manager places it, and moves it only where its
// frame runs off the available area of its screen. The window manager tells a window's
// frame before its place: the place is known once the window is also exposed. Made for
// a window, it is its child, and goes once it has kept it.
class KeptOnScreen : public QObject {
public:
    KeptOnScreen(QWidget* window, const platform::Platform& platform);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the window manager's place was known, and so kept or moved onto the area.
    bool keep();

    QWidget* window_;
    const platform::Platform& platform_;
};
