#pragma once

#include "platform.h"

#include <QString>

#include <functional>
#include <string>

class Frame2;
class JournalRecovery;
class TerrainDocument;
class TerrainFileCommands;
struct EditorSettings;

// The project commands: a terrain file, a character file and a script file of one name
// in the program's data folder, and the reduced build's New.
class ProjectCommands {
public:
    // What the commands ask of their window.
    struct Window {
        // Asks before the terrain is thrown away; false when the command must stop.
        std::function<bool()> askToSaveChanges;
        // The project of that name is open.
        std::function<void(const QString& name)> showProject;
    };

    ProjectCommands(TerrainDocument& document, platform::Platform& platform, const EditorSettings& settings, JournalRecovery& recovery,
        Frame2* textPanel, TerrainFileCommands& files, platform::FileDialog& dialog, Window window);

    void Nouveau();
    // The reduced build's New: a blank terrain of the size asked for.
    void NouveauTerrain();
    void OuvrirSimple();
    // Opens the project of that name, its name already checked, and tells what went wrong.
    void openProject(const QString& name);
    // Sauver Projet; whether every file was written.
    bool saveProject();
    // Opens a file given on the command line: a terrain of the game's data/ folder with a
    // character file (.per) of the same name beside it as that project, when the build
    // has projects; any other file as Ouvrir Terrain opens the file chosen.
    void openFile(const std::string& path);

private:
    std::string projectFile(const char* extension) const;
    std::string projectFileOf(const std::string& name, const char* extension) const;
    // Tells the user why a name can be no project's, followed by the outcome; true then.
    bool refusedProjectName(const QString& name, const QString& outcome);
    // Asks before a project's first save writes over files of its name that it did not
    // read; whether to go on.
    bool mayReplaceProjectFiles();
    void warn(const QString& message);

    TerrainDocument& document_;
    platform::Platform& platform_;
    const EditorSettings& settings_;
    JournalRecovery& recovery_;
    Frame2* textPanel_;
    TerrainFileCommands& files_;
    platform::FileDialog& dialog_;
    Window window_;
};
