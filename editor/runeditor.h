#pragma once

struct EditorSettings;

// Runs a build of the terrain editor: its main window and palette on the real desktop.
int runTerrainEditor(int argc, char* argv[], const EditorSettings& settings);
