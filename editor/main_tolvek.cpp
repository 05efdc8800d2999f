/*
 * Starts the shared terrain editor with one build's name and settings.
 */
#include "editorsettings.h"
#include "runeditor.h"

int main(int argc, char* argv[])
{
    return runTerrainEditor(argc, argv, "tolvek", tolvekSettings());
}
