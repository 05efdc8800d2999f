#pragma once

#include "texturefiles.h"

#include <QRect>
#include <QString>

#include <string>
#include <vector>

// What sets the two builds of the terrain editor apart: sizes, folders and titles; the
// build, for the menus and the few handlers that behave differently.
struct EditorSettings {
    enum class Build { full, reduced };
    Build build = Build::full;

    QString applicationTitle;
    // The name of the build's desktop entry, without ".desktop": the Wayland app id that
    // lets the desktop show the window with the entry's icon and name.
    QString desktopFileName;

    // The tile view: columns × rows of cells on a 480-twip pitch.
    int viewColumns = 0;
    int viewRows = 0;

    // Main window layout, in twips.
    QRect windowTwips;
    QRect terrainFrameTwips;
    QRect horizontalScrollTwips;
    QRect verticalScrollTwips;
    bool hasToolbar = false;
    // Projects with their text panel, the collision editor and the About box.
    bool hasProjects = false;

    // The palette window, in twips: its size, its cells and how many of them get a picture.
    QRect paletteWindowTwips;
    bool paletteResizable = false;
    int paletteCells = 0;
    int palettePictures = 0;

    // Below the program folder; "p" + number + ".bmp" names a texture in it.
    std::string textureFolder;

    // The filters that Ouvrir Terrain and the tileset import set on the file dialog;
    // empty sets none.
    QString terrainFilter;
    QString tilesetFilter;

    // The tileset import cuts this many rows of 16 tiles into textures, showing the
    // tileset and each tile in these boxes, in twips.
    int importRows = 0;
    QRect tilesetPictureTwips;
    QRect tilePictureTwips;

    int viewCells() const { return viewColumns * viewRows; }

    // The picture files of a program folder: texture `number`, and the picture of the
    // cells outside the terrain.
    std::string texturePicture(const std::string& programFolder, int number) const
    {
        return core::texturePicturePath(programFolder, textureFolder, number);
    }
    std::string blackPicture(const std::string& programFolder) const { return core::blackPicturePath(programFolder, textureFolder); }
};

// The full editor.
const EditorSettings& tolvekSettings();
// The reduced build: a smaller view and palette, a folder of its own, no projects.
const EditorSettings& liteSettings();
