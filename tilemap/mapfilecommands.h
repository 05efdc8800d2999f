#pragma once

#include "platform.h"

#include <QString>

#include <string>

class DiskChanges;
class MapDocument;
class MapRecovery;
class MapView;

// The map file commands: Open, Save and Save as ..., the two routines they share, and
// the question before unsaved changes are thrown away.
class MapFileCommands {
public:
    MapFileCommands(MapDocument& document, platform::Platform& platform, MapView& view, MapRecovery& recovery,
        DiskChanges& diskChanges);

    void open();
    // Opens a map file given on the command line as Open opens the file chosen.
    void openFile(const std::string& path);
    // Save and Save as ... tell whether the map was written; Save asks for a file, as
    // Save as ... does, when the map has none yet.
    bool save();
    bool saveAs();
    // Before a command throws unsaved changes away: whether it may go on, once they are
    // saved when the user wants them saved.
    bool mayDiscardChanges();

    // Read or write a map file; each returns why it failed, empty on success. Reading
    // replaces the current map only when the whole file was usable.
    QString ReadMapFile(const std::string& path);
    QString WriteMapFile(const std::string& path) const;
    // Reads the map's file again, changed on the disk, the view kept where it is; why
    // not, empty when it was read.
    QString reloadKeepingView();

    platform::FileDialog MAPP{"Select a map ...", "Map Files|*.map", {}, {}};

private:
    // Opens the map file last chosen in the file dialog, and tells what went wrong.
    void openMap();
    // Writes the map to `path`, which becomes its file; warns and returns false when that
    // fails.
    bool saveMap(const std::string& path);
    void warn(const QString& message);

    MapDocument& document_;
    platform::Platform& platform_;
    MapView& view_;
    MapRecovery& recovery_;
    DiskChanges& diskChanges_;
};
