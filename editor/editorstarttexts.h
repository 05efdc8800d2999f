#pragma once

#include "startoptions.h"

struct EditorSettings;

// The terrain editor's answers to its command line, in French. `program` is the
// command's name: tolvek or tolvek-lite.
platform::StartTexts editorStartTexts(const std::string& program, const EditorSettings& settings);
