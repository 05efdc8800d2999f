#include "framedplacement.h"
#include "frmtextures.h"
#include "frmtiletest.h"
#include "mapstarttexts.h"
#include "qtplatform.h"
#include "windowplacement.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const platform::StartTexts texts = mapEditorStartTexts();
    // Help and version need no display: they are answered before the application starts.
    if (const auto options = platform::readStartOptions(argc, argv); options.action != platform::StartOptions::Action::run)
        return platform::answerStartOptions(options, texts);
    QApplication app(argc, argv);
    // Qt has taken its own options out of the arguments; what is left must be ours.
    const platform::StartOptions options = platform::readStartOptions(argc, argv);
    if (options.action != platform::StartOptions::Action::run)
        return platform::answerStartOptions(options, texts);
    const QString title = "BrannicOskaro";
    QApplication::setApplicationName(title);
    QGuiApplication::setDesktopFileName("org.tolvek.Brannicoskaro");
    platform::QtPlatform platform(title, {});
    const std::string ownFolder = QApplication::applicationDirPath().toStdString();
    const auto gameFolder = platform::findGameFolder(options, mapEditorGameFolderRule(ownFolder), platform);
    if (!gameFolder)
        return 1;
    platform.setProgramFolder(*gameFolder);
    frmTileTest window(platform);
    placeAtTopCentre(&window, window.palette(), platform.availableArea(window));
    window.load();
    if (!options.file.empty())
        window.openFile(options.file);
    else
        window.recoverAtStart();
    // The palette has taken the size of its picture, which may no longer fit below, and
    // the two windows are framed once the window manager gets to them.
    const FramedPlacement placement({&window, window.palette()}, [&] { window.placeAtStart(); });
    return app.exec();
}
