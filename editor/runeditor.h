#pragma once

#include <string>

struct EditorSettings;

// Runs a build of the terrain editor, `program` by its command's name: its main window and
// palette on the real desktop, or the answer to --help and --version without a window.
int runTerrainEditor(int argc, char* argv[], const std::string& program, const EditorSettings& settings);
