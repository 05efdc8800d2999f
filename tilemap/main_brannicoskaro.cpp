#include "frmtextures.h"
#include "frmtiletest.h"
#include "qtplatform.h"
#include "windowplacement.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

// Lets events in until the window manager has framed a shown window, for at most a
// second: a window moved before that has its frame land off the place asked for.
void waitUntilFramed(const QWidget& window)
{
    QElapsedTimer waiting;
    waiting.start();
    while (window.frameGeometry() == window.geometry() && waiting.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString title = "BrannicOskaro";
    QApplication::setApplicationName(title);
    platform::QtPlatform platform(title, QApplication::applicationDirPath().toStdString());
    frmTileTest window(platform);
    placeAtTopCentre(&window, window.palette(), platform.availableArea(window));
    window.load();
    // The palette has taken the size of its picture, which may no longer fit below.
    waitUntilFramed(window);
    placeAtTopCentre(&window, window.palette(), platform.availableArea(window));
    return app.exec();
}
