#include "runeditor.h"

#include "editorsettings.h"
#include "form1.h"
#include "form2.h"
#include "qtplatform.h"
#include "windowplacement.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int runTerrainEditor(int argc, char* argv[], const EditorSettings& settings)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(settings.applicationTitle);
    // The standard dialogs and buttons speak French, like the rest of the editor.
    QTranslator qtFrench;
    if (qtFrench.load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);

    platform::QtPlatform platform(settings.applicationTitle, QApplication::applicationDirPath().toStdString());
    Form1 form1(platform, settings);
    form1.load();
    placeSideBySide(&form1, form1.palette(), platform.availableArea(form1));
    form1.show();
    return app.exec();
}
