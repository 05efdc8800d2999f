#include "frmtextures.h"
#include "frmtiletest.h"
#include "mapstarttexts.h"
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
    // The palette has taken the size of its picture, which may no longer fit below.
    waitUntilFramed(window);
    placeAtTopCentre(&window, window.palette(), platform.availableArea(window));
    return app.exec();
}
