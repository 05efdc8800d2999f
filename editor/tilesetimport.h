#pragma once

#include "platform.h"

#include <QObject>

#include <functional>

class QLabel;
class QWidget;
struct EditorSettings;

// Charger Image: cuts a tileset picture into the texture pictures, tile by tile, showing
// the tileset and each tile as it is cut while every other command waits; and at the
// start, puts back the textures of an import that a crash interrupted.
class TilesetImport : public QObject {
    Q_OBJECT

public:
    // The pictures of the import lie in `central`; `setCommandsEnabled` holds every
    // command back while the import lets events in, and lets them go again.
    TilesetImport(platform::Platform& platform, const EditorSettings& settings, platform::FileDialog& dialog, QWidget& central,
        std::function<void(bool)> setCommandsEnabled);

    void ChargerImage();
    void recoverInterruptedImport();

signals:
    // Texture pictures were replaced on disk.
    void texturesReplaced();

private:
    void warn(const QString& message);

    platform::Platform& platform_;
    const EditorSettings& settings_;
    platform::FileDialog& dialog_;
    std::function<void(bool)> setCommandsEnabled_;
    QLabel* picture1_;
    QLabel* picture2_;
};
