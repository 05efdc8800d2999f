#pragma once

#include "platform.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class DiskChanges;
class JournalRecovery;
class TerrainDocument;
struct EditorSettings;

// The terrain file commands, Ouvrir Terrain and Enregister Terrain, and the reading and
// writing of a terrain file that the project commands share.
class TerrainFileCommands {
public:
    // `askToSaveChanges` asks before the terrain is thrown away; false when the command
    // must stop.
    TerrainFileCommands(TerrainDocument& document, platform::Platform& platform, const EditorSettings& settings, JournalRecovery& recovery,
        DiskChanges& diskChanges, platform::FileDialog& dialog, std::function<bool()> askToSaveChanges);

    void ouvrir();
    // Opens the terrain file last chosen in the file dialog, and tells what went wrong.
    void openTerrain();
    // Enregister Terrain; whether the file was written.
    bool saveTerrainAs();

    // Reads a terrain file into the terrain; returns whether it did. Why it did not, or
    // what the file lacked, is added to `messages`. A file refused changes nothing.
    bool loadTerrainFile(const std::string& path, QStringList& messages);
    // Writes the terrain to a file; returns why it failed, empty on success.
    QString saveTerrainFile(const std::string& path);
    // Before a save writes the file at `path`: whether it may, the user asked when the
    // file changed on the disk since the terrain was read or saved.
    bool mayWriteOver(const std::string& path);

private:
    void warn(const QString& message);

    TerrainDocument& document_;
    platform::Platform& platform_;
    const EditorSettings& settings_;
    JournalRecovery& recovery_;
    DiskChanges& diskChanges_;
    platform::FileDialog& dialog_;
    std::function<bool()> askToSaveChanges_;
};
