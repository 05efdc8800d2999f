#pragma once

#include <QString>

#include <functional>

class Frame2;
class TerrainDocument;
struct EditorSettings;
namespace platform {
class Platform;
}

// The question before a command throws away unsaved changes: New, the opens, Quitter
// and the window's close. A Yes saves them as Sauver Projet does for a project, as
// Enregister Terrain does for a terrain without one, and writes the dialogue.
class UnsavedChanges {
public:
    // Each save returns whether every file was written.
    struct Saves {
        std::function<bool()> project;
        std::function<bool()> terrainAs;
    };
    UnsavedChanges(TerrainDocument& document, platform::Platform& platform, const EditorSettings& settings, Frame2* textPanel, Saves saves);

    // Whether a command throws the dialogue text away too: only the end of the program.
    enum class Dialogue { kept, asked };
    // When there are unsaved changes, asks whether to save them first; false when the
    // command must stop: Cancel, or a save that was cancelled or failed.
    bool askToSave(Dialogue dialogue = Dialogue::kept);
    // Unsaved terrain edits, or project or dialogue texts changed since they were read
    // or saved.
    bool any() const;
    bool projectIsOpen() const;

private:
    QString question(bool terrain, bool dialogue) const;

    TerrainDocument& document_;
    platform::Platform& platform_;
    const EditorSettings& settings_;
    Frame2* textPanel_;
    Saves saves_;
};
