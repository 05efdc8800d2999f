#include "alwaysontop.h"

#include <QWidget>

void SetAlwaysOnTop(QWidget& window, bool onTop)
{
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // A new flag re-creates the native window, hidden, and the window manager would
    // place it anew: the window gets its place and size back before it shows again.
    const QRect place = window.geometry();
    const bool shown = window.isVisible();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window.setGeometry(place);
    if (shown)
        window.show();
}
