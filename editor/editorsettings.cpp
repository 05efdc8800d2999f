#include "editorsettings.h"

const EditorSettings& tolvekSettings()
{
    static const EditorSettings settings = [] {
        EditorSettings s;
        s.applicationTitle = "Tolvek Editor";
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
        s.palettePictures = 176;
        s.textureFolder = "/data/editor/";
        s.terrainFilter = "*.map";
        s.tilesetFilter = "*.bmp";
        s.importRows = 11;
        s.tilesetPictureTwips = QRect(240, 600, 9375, 7095);
        s.tilePictureTwips = QRect(5280, 1800, 495, 495);
        return s;
    }();
    return settings;
}
