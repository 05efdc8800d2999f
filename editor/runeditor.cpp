#include "runeditor.h"

#include "editorsettings.h"
#include "editorstarttexts.h"
#include "form1.h"
#include "form2.h"
#include "qtplatform.h"
#include "windowplacement.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int runTerrainEditor(int argc, char* argv[], const std::string& program, const EditorSettings& settings)
{
    const platform::StartTexts texts = editorStartTexts(program, settings);
    // Help and version need no display: they are answered before the application starts.
    if (const auto options = platform::readStartOptions(argc, argv); options.action != platform::StartOptions::Action::run)
        return platform::answerStartOptions(options, texts);
    QApplication app(argc, argv);
    // Qt has taken its own options out of the arguments; what is left must be ours.
    const platform::StartOptions options = platform::readStartOptions(argc, argv);
    if (options.action != platform::StartOptions::Action::run)
        return platform::answerStartOptions(options, texts);
    QApplication::setApplicationName(settings.applicationTitle);
    QGuiApplication::setDesktopFileName(settings.desktopFileName);
    // The standard dialogs and buttons speak French, like the rest of the editor.
    QTranslator qtFrench;
    if (qtFrench.load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);

    platform::QtPlatform platform(settings.applicationTitle, {});
    const std::string ownFolder = QApplication::applicationDirPath().toStdString();
    const auto gameFolder = platform::findGameFolder(options, editorGameFolderRule(program, settings, ownFolder), platform);
    if (!gameFolder)
        return 1;
    platform.setProgramFolder(*gameFolder);
    Form1 form1(platform, settings);
    form1.load();
    placeSideBySide(&form1, form1.palette(), platform.availableArea(form1));
    form1.show();
    if (!options.file.empty())
        form1.openFile(options.file);
    else
        form1.recoverAtStart();
    return app.exec();
}
