#pragma once

#include "gamefolder.h"
#include "startoptions.h"

// brannicoskaro's answers to its command line, in English.
platform::StartTexts mapEditorStartTexts();

// How brannicoskaro finds its game folder: its own folder holds the game's data when it
// has the palette defaut.bmp.
platform::GameFolderRule mapEditorGameFolderRule(std::string ownFolder);
