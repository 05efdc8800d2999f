#include "frmtiletest.h"
#include "qtplatform.h"
#include "windowplacement.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString title = "BrannicOskaro";
    QApplication::setApplicationName(title);
    platform::QtPlatform platform(title, QApplication::applicationDirPath().toStdString());
    frmTileTest window(platform);
    placeAtTopCentre(&window);
    window.load();
    return app.exec();
}
