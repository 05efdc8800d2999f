/*
 * Builds the two constant sets of settings that the editor's windows and start texts read. Each
 * set is filled by a lambda on the first call of its function and then shared by reference for the
 * rest of the run. A field that a lambda does not set keeps its default from the struct.
 */
#include "editorsettings.h"

const EditorSettings& tolvekSettings()
{
    static const EditorSettings settings = [] {
        EditorSettings s;
        s.applicationTitle = "Tolvek Editor";
        s.desktopFileName = "org.tolvek.Tolvek";
        s.viewColumns = 18;
        s.viewRows = 13;
        s.windowTwips = QRect(150, 780, 9360, 7560);
        s.terrainFrameTwips = QRect(0, 480, 9375, 7095);
        s.horizontalScrollTwips = QRect(120, 6720, 8895, 255);
        s.verticalScrollTwips = QRect(9000, 240, 255, 6495);
        s.hasToolbar = true;
        s.hasProjects = true;
        s.paletteWindowTwips = QRect(60, 300, 7830, 5910);
        s.paletteResizable = true;
        s.paletteCells = 192;
        // Of the 192 cells, 176 get a picture, which leaves 16 without.
        s.palettePictures = 176;
        s.textureFolder = core::editorTextureFolder;
        s.terrainFilter = "*.map";
        s.tilesetFilter = "*.bmp";
        // 11 rows of 16 tiles make 176 textures, as many as palettePictures.
        s.importRows = 11;
        s.tilesetPictureTwips = QRect(240, 600, 9375, 7095);
        s.tilePictureTwips = QRect(5280, 1800, 495, 495);
        return s;
    }();
    return settings;
}

// The toolbar, the projects and the resizable palette stay false here, and both file filters stay
// empty.
const EditorSettings& liteSettings()
{
    static const EditorSettings settings = [] {
        EditorSettings s;
        s.applicationTitle = "Quillon";
        s.desktopFileName = "org.tolvek.TolvekLite";
        s.viewColumns = 12;
        s.viewRows = 10;
        s.windowTwips = QRect(150, 780, 6375, 5520);
        s.terrainFrameTwips = QRect(0, 0, 6375, 5535);
        s.horizontalScrollTwips = QRect(120, 5160, 5775, 255);
        s.verticalScrollTwips = QRect(6000, 240, 255, 4815);
        s.paletteWindowTwips = QRect(45, 285, 7740, 2430);
        s.paletteCells = 80;
        s.palettePictures = 80;
        s.textureFolder = "/data/";
        s.importRows = 6;
        s.tilesetPictureTwips = QRect(240, 240, 8655, 3855);
        s.tilePictureTwips = QRect(840, 3960, 495, 495);
        s.build = EditorSettings::Build::reduced;
        return s;
    }();
    return settings;
}
