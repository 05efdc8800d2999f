#pragma once

#include "editorsettings.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <QWidget>

class CellGrid;
namespace platform {
class Platform;
}

// The texture palette: the texture pictures in a grid. A click selects a texture and
// frames its cell; the hidden Text1 hands its number to the main window. A Ctrl+click
// is told to the main window, which marks cells with a frame of their own.
class Form2 : public QWidget {
    Q_OBJECT

public:
    Form2(platform::Platform& platform, const EditorSettings& settings, QWidget* parent);

    // Fills the palette from the texture folder: the window's start.
    void load();
    // Shows the palette, starting it afresh if the user closed it.
    void showPalette();
    // The click on a palette cell.
    void selectCell(int index);
    // Makes `texture` the selected one, framed when the palette shows it.
    void pickTexture(std::int16_t texture);
    // Frames a cell whether or not it is the selected one.
    void setMarked(int index, bool marked);
    bool isMarked(int index) const { return marked_.contains(index); }
    // Loads the textures' pictures again after they were replaced on disk; a picture
    // that cannot be loaded leaves its cell as it was.
    void refreshPictures();

    const QString& Text1() const { return text1_; }
    // The texture to paint with: Text1's number, or nothing when it is no 16-bit number.
    std::optional<std::int16_t> textureToPaint() const;
    int selectedTexture() const { return selectedTexture_; }
    CellGrid* cells() const { return cells_; }

signals:
    void cellCtrlClicked(int index);

protected:
    // Closing discards the palette's state; showing it again starts it afresh.
    void closeEvent(QCloseEvent* event) override;

private:
    platform::Platform& platform_;
    const EditorSettings& settings_;
    CellGrid* cells_;
    std::set<int> marked_;
    QString text1_ = "0";
    int selectedTexture_ = 0;
    bool loaded_ = false;
};
