/*
 * Loads a palette picture, cuts its blocks and keeps the current tile. A press inside the palette
 * runs through pressPalette() and PickTile() to takeBlock(), which sets picture, code and frame
 * together; writeScratchPicture() then updates the visible preview and the file on disk.
 * loadPalette() replaces the blocks without resizing the window, so fitToPalette() has to follow
 * it. After that fitToFrame() can repeat the sizing from the stored outer size and minimum.
 */
#include "frmtextures.h"

#include "builtinpictures.h"
#include "bmp.h"
#include "fileio.h"
#include "messages.h"
#include "paletteimage.h"
#include "picture.h"
#include "platform.h"
#include "tilecode.h"
#include "twips.h"
#include "windowplacement.h"

#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace {

core::Picture corePicture(const QImage& image)
{
    // With 32-bit pixels each scan line can be read as an array of QRgb.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    core::Picture picture = core::makePicture(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // The top byte of an RGB32 pixel carries no transparency, so it is set to opaque:
        // 0x00102030 becomes 0xFF102030.
        for (int x = 0; x < rgb.width(); ++x)
            picture.setPixel(x, y, line[x] | 0xFF000000u);
    }
    return picture;
}

} // namespace

frmTextures::frmTextures(platform::Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , platform_(platform)
    , frame1_(new QGroupBox(this))
    , imgZoom_(new QLabel(frame1_))
    , palette2_(new PaletteImage(this))
{
    setObjectName("frmTextures");
    setWindowTitle("Textures");
    setWindowIcon(brannicoskaroIcon());
    setFixedSize(twipsSize(8415, 2430));

    frame1_->setObjectName("Frame1");
    frame1_->setGeometry(twipsRect(0, -60, 855, 855));
    imgZoom_->setObjectName("imgZoom");
    imgZoom_->setGeometry(twipsRect(160, 210, 520, 520));
    imgZoom_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    imgZoom_->setLineWidth(2);
    imgZoom_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgZoom_->setAutoFillBackground(true);
    QPalette colours = imgZoom_->palette();
    colours.setColor(QPalette::Window, PaletteBlocks::background());
    imgZoom_->setPalette(colours);

    palette2_->setObjectName("Palette2");
    palette2_->move(pixels(960), 0);
    connect(palette2_, &PaletteImage::pressed, this, [this](QPoint pixel, Qt::KeyboardModifiers modifiers) {
        if (modifiers.testFlag(Qt::ControlModifier))
            emit paletteCtrlPressed(pixel);
        else
            pressPalette(pixel);
    });
    connect(palette2_, &PaletteImage::doubleClicked, this, &frmTextures::paletteDoubleClicked);
}

const QImage& frmTextures::palettePicture() const
{
    return palette2_->picture();
}

QString frmTextures::loadPalette(const std::string& path)
{
    platform::PictureError why;
    const QImage picture = platform::loadPicture(path, &why);
    if (picture.isNull())
        return cannotLoadPaletteMessage(path, pictureReason(why));
    // Blocks are copied as plain colours, as a screen copy would: transparency is dropped.
    palette2_->setPicture(picture.convertToFormat(QImage::Format_RGB32));
    // The blocks are cut from the converted picture, so this comes after setPicture(). The preview
    // stays untouched: currentTilePicture() still returns a block taken earlier until the next
    // pick.
    blocks_.setPalette(palette2_->picture());
    return {};
}

void frmTextures::fitToPalette()
{
    palette2_->update();
    const QSize picture = palette2_->size();
    // The client area must reach the lower edge of the picture or of the preview box, whichever is
    // further down. QRect::bottom() is top + height - 1, hence the + 1.
    const QSize client(palette2_->x() + picture.width(), std::max(picture.height(), frame1_->geometry().bottom() + 1));
    setOuterSize(picture + QSize(pixels(1100), pixels(400)), client);
    show();
}

// The palette window's size counts its frame and title bar, as the main window's does.
void frmTextures::setOuterSize(QSize outer, QSize minimum)
{
    outer_ = outer;
    minimumClient_ = minimum;
    fitToFrame();
}

void frmTextures::fitToFrame()
{
    // outer_ is invalid until fitToPalette() has run; until then the size set in the constructor
    // stays.
    if (!outer_.isValid())
        return;
    const QMargins frame = frameMargins(this);
    // An outer width of 600 with 4-pixel borders leaves 592 for the client area, or the minimum if
    // that is larger.
    setFixedSize((outer_ - QSize(frame.left() + frame.right(), frame.top() + frame.bottom())).expandedTo(minimumClient_));
}

void frmTextures::takeBlock(int col, int row)
{
    preview_ = blockPicture(col, row);
    tag_ = QString::fromStdString(tileCode(col, row));
    // With 32-pixel blocks, block (2, 1) is framed at x = 64, y = 32.
    currentFrame_ = QRect(col * paletteBlockSide, row * paletteBlockSide, paletteBlockSide, paletteBlockSide);
    showFrames();
}

void frmTextures::setRandomFrames(std::vector<QRect> frames)
{
    randomFrames_ = std::move(frames);
    showFrames();
}

void frmTextures::showFrames()
{
    // A frame drawn twice would invert its pixels back.
    std::vector<QRect> frames = randomFrames_;
    if (!currentFrame_.isNull() && std::find(frames.begin(), frames.end(), currentFrame_) == frames.end())
        frames.push_back(currentFrame_);
    palette2_->setFrames(std::move(frames));
}

QImage frmTextures::currentTilePicture() const
{
    // The code decides the picture only while no block was taken; after that setTag() changes the
    // code alone.
    if (!preview_.isNull())
        return preview_;
    const PaletteBlock block = blockOfCode(tag_.toStdString());
    return blockPicture(block.col, block.row);
}

void frmTextures::PickTile(int col, int row)
{
    takeBlock(col, row);
    writeScratchPicture();
}

void frmTextures::writeScratchPicture()
{
    // takeBlock() alone leaves the label on the old picture, so after a run of takes this shows
    // the last one.
    imgZoom_->setPixmap(QPixmap::fromImage(preview_));
    const auto error = core::writeFileAtomically(scratchPicturePath(), core::encodeBmp(corePicture(preview_)));
    // A folder that refuses the scratch picture would refuse it at every pick: say so once.
    if (error && !scratchFailed_)
        platform_.messageBox(cannotWriteScratchMessage(*error), platform::MessageButtons::okWarning);
    // A successful write clears the mark, so a later failure is reported again.
    scratchFailed_ = error.has_value();
}

std::string frmTextures::scratchPicturePath() const
{
    return platform_.programFolder() + "/temp.bmp";
}

void frmTextures::pressPalette(QPoint pixel)
{
    // Integer division rounds towards zero: x = -5 would give column 0, so negative pixels are
    // refused before it.
    if (pixel.x() < 0 || pixel.y() < 0)
        return;
    const int col = pixel.x() / paletteBlockSide;
    const int row = pixel.y() / paletteBlockSide;
    if (col >= paletteBlocksPerSide || row >= paletteBlocksPerSide)
        return;
    PickTile(col, row);
}
