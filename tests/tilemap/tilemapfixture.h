#pragma once

#include "cellgrid.h"
#include "frmtextures.h"
#include "frmtiletest.h"
#include "scriptedplatform.h"
#include "tempfolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The flat colour of palette block (col, row) in test palettes.
std::uint32_t blockColour(int col, int row);

// Writes a palette picture whose 32 × 32 blocks each have their flat colour; a picture
// whose sides are no multiples of 32 ends with part blocks.
void writePalette(const std::string& path, int width, int height);

// The colour of a picture's pixel (x, y), 0 for no picture.
std::uint32_t colourAt(const QImage& picture, int x, int y);

// A tile-map editor in a program folder of its own, with a 128 × 96 "defaut.bmp".
class TileMapTest : public ::testing::Test {
protected:
    TileMapTest();

    void start();
    // Writes a map file into the program folder and opens it with "Open".
    void openMap(const std::string& name, const std::string& bytes);

    std::string programFile(const std::string& name) const { return folder.path() + "/" + name; }
    QString programPath(const std::string& name) const { return QString::fromStdString(programFile(name)); }
    const CellGrid::Cell& cell(int index) const { return form->imgTile()->cell(index); }
    std::uint32_t cellColour(int index) const;
    // A press, a release, or both on the middle of a cell of the view.
    void pressCell(int index, Qt::MouseButton button);
    void releaseOver(int index, Qt::MouseButton button);
    void clickCell(int index, Qt::MouseButton button);
    // The pointer over the middle of a cell, with the buttons held.
    void movePointerTo(int index, Qt::MouseButtons held = Qt::NoButton);
    // A key pressed while the map view has the focus; whether the view took it.
    bool typeInView(int key, const QString& text = {});
    frmTextures& palette() const { return *form->palette(); }
    std::vector<std::string> codes() const;

    TempFolder folder;
    ScriptedPlatform platform;
    std::unique_ptr<frmTileTest> form;
};
