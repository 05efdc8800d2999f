// Draws the window programs' icons into a hicolor icon theme folder, from the very
// pictures their windows show: icongen FOLDER
// Writes FOLDER/SIZExSIZE/apps/ID.png for each program and size; the 32-pixel art is
// scaled by whole factors without smoothing, so every pixel stays sharp.

#include "appicon.h"
#include "builtinpictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include <cstdio>

namespace {

struct ProgramIcon {
    const char* id;
    QIcon (*draw)();
};

constexpr int artSize = 32;
constexpr int sizes[] = {32, 64, 128, 256};

bool writeIcon(const QString& folder, const ProgramIcon& program, int size)
{
    const QString sizeFolder = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    const QString path = QStringLiteral("%1/%2.png").arg(sizeFolder, QString::fromLatin1(program.id));
    const QImage art = program.draw().pixmap(artSize, artSize).toImage();
    if (!QDir().mkpath(sizeFolder) || !art.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(path, "PNG")) {
        std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen FOLDER\n");
        return 2;
    }
    // Pixmaps need a GUI application, but a build has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const ProgramIcon programs[] = {
        {"org.tolvek.Tolvek", tolvekIcon},
        {"org.tolvek.TolvekLite", tolvekIcon},
        {"org.tolvek.Brannicoskaro", brannicoskaroIcon},
    };
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const ProgramIcon& program : programs)
        for (int size : sizes)
            if (!writeIcon(folder, program, size))
                return 1;
    return 0;
}
