#include "editorsettings.h"
#include "form1.h"
#include "qtplatform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const EditorSettings& settings = tolvekSettings();
    QApplication::setApplicationName(settings.applicationTitle);
    platform::QtPlatform platform(settings.applicationTitle, QApplication::applicationDirPath().toStdString());
    Form1 form1(platform, settings);
    form1.load();
    form1.show();
    return app.exec();
}
