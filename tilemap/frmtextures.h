#pragma once

#include "paletteblocks.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class PaletteImage;
class QGroupBox;
class QLabel;
namespace platform {
class Platform;
}

// The palette window: the palette picture, whose 32 × 32 blocks are the tiles, and the
// preview of the current tile. A press on the picture makes the block under it the
// current tile; the main window paints cells with the preview's picture and code.
class frmTextures : public QWidget {
    Q_OBJECT

public:
    // The preview's drawing area, and so the side of every tile picture: its 35-pixel
    // box less the sunken border.
    static constexpr int previewSide = PaletteBlocks::side;

    frmTextures(platform::Platform& platform, QWidget* parent);

    // Loads a palette picture; on failure returns why, and the old palette stays.
    QString loadPalette(const std::string& path);
    // Sizes the window around the palette picture and shows it.
    void fitToPalette();
    // Sizes the window again for its frame, which the window manager may give it only
    // well after it is shown.
    void fitToFrame();
    const QImage& palettePicture() const;

    // Makes block (col, row) the current tile: its picture goes to the preview and to
    // the scratch picture "temp.bmp", its code to the preview's Tag, and the palette
    // frames the block.
    void PickTile(int col, int row);
    // The same without the scratch picture, for commands that pick many blocks in a
    // row and write the scratch picture once at the end.
    void takeBlock(int col, int row);
    void writeScratchPicture();

    // The press on the palette picture, in its pixels. Blocks beyond the sixteenth
    // column or row have no two-character code and are not picked.
    void pressPalette(QPoint pixel);
    // The blocks of the random set, framed beside the current tile's.
    void setRandomFrames(std::vector<QRect> frames);

    // The current tile: the preview's picture and its code (imgZoom.Tag).
    const QImage& previewPicture() const { return preview_; }
    // The picture cells are painted with: the preview's, or before the first pick the
    // block of the code "00", so that a painted cell shows what its code says.
    QImage currentTilePicture() const;
    const QString& Tag() const { return tag_; }
    void setTag(const QString& code) { tag_ = code; }

    std::string scratchPicturePath() const;
    PaletteImage* Palette2() const { return palette2_; }
    QLabel* imgZoom() const { return imgZoom_; }

    // The picture of block (col, row) of the palette, as a cell shows it.
    QImage blockPicture(int col, int row) const { return blocks_.block(col, row); }
    // The blocks of the palette loaded, cut once each.
    const PaletteBlocks& blocks() const { return blocks_; }

signals:
    // A double-click on the palette picture: the main window fills the selection.
    void paletteDoubleClicked();
    // A press with Ctrl held on the palette picture, in its pixels: it picks nothing.
    void paletteCtrlPressed(QPoint pixel);

private:
    void showFrames();
    // Sets the outer size, frame included, keeping the client area at least `minimum`.
    void setOuterSize(QSize outer, QSize minimum);

    platform::Platform& platform_;
    QGroupBox* frame1_;
    QLabel* imgZoom_;
    PaletteImage* palette2_;
    QImage preview_;
    QString tag_ = "00";
    // The current tile's block once one was taken, and the random set's.
    QRect currentFrame_;
    std::vector<QRect> randomFrames_;
    PaletteBlocks blocks_;
    bool scratchFailed_ = false;
    QSize outer_;
    QSize minimumClient_;
};
