#pragma once

#include "gamefolder.h"
#include "startoptions.h"

struct EditorSettings;

// The terrain editor's answers to its command line, in French. `program` is the
// command's name: tolvek or tolvek-lite.
platform::StartTexts editorStartTexts(const std::string& program, const EditorSettings& settings);

// How the build finds its game folder: its own folder holds the game's data when it has
// the build's texture folder.
platform::GameFolderRule editorGameFolderRule(const std::string& program, const EditorSettings& settings, std::string ownFolder);
