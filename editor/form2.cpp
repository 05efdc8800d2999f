/*
 * Shows the texture pictures in a grid and keeps the number of the texture to paint with. A plain
 * left click goes to selectCell, while a Ctrl+click only leaves as a signal. A cell's one frame
 * stands for both selection and mark, so whenever the selection leaves a cell, its frame is set
 * again from marked_. Closing clears loaded_, which makes the next showPalette run load again.
 */
#include "form2.h"

#include "cellgrid.h"
#include "picture.h"
#include "platform.h"
#include "texturesheet.h"
#include "twips.h"
#include "wholenumber.h"

#include <QCloseEvent>

Form2::Form2(platform::Platform& platform, const EditorSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , platform_(platform)
    , settings_(settings)
    , cells_(new CellGrid(this))
{
    setObjectName("Form2");
    setWindowTitle("Terrain");
    const QRect window = settings.paletteWindowTwips;
    resize(twipsSize(window.width(), window.height()));
    if (!settings.paletteResizable)
        setFixedSize(size());

    cells_->setObjectName("Image1");
    layOutTextureCells(*cells_, settings.paletteCells);
    connect(cells_, &CellGrid::cellClicked, this, [this](int index, Qt::MouseButton button) {
        if (button != Qt::LeftButton)
            return;
        if (cells_->pointerModifiers() & Qt::ControlModifier)
            emit cellCtrlClicked(index);
        else
            selectCell(index);
    });
}

void Form2::load()
{
    text1_ = "0";
    selectedTexture_ = 0;
    // Every cell is emptied first, because the loop after this one fills only the first
    // palettePictures cells. The marks outlive a closing of the palette, so their frames are put
    // back here.
    for (int j = 0; j < settings_.paletteCells; ++j) {
        cells_->setFramed(j, marked_.contains(j));
        cells_->setPicture(j, {});
    }
    for (int j = 0; j < settings_.palettePictures; ++j)
        cells_->setPicture(j, platform::loadPicture(settings_.texturePicture(platform_.programFolder(), j)));
    loaded_ = true;
}

void Form2::refreshPictures()
{
    for (int j = 0; j < settings_.palettePictures; ++j) {
        const QImage picture = platform::loadPicture(settings_.texturePicture(platform_.programFolder(), j));
        if (!picture.isNull())
            cells_->setPicture(j, picture);
    }
}

void Form2::showPalette()
{
    if (!loaded_)
        load();
    show();
    raise();
}

void Form2::selectCell(int index)
{
    // The old cell is handled before the new one, so selecting the same cell twice still leaves it
    // framed.
    cells_->setFramed(selectedTexture_, marked_.contains(selectedTexture_));
    selectedTexture_ = index;
    cells_->setFramed(selectedTexture_, true);
    text1_ = QString::number(index);
}

std::optional<std::int16_t> Form2::textureToPaint() const
{
    return core::wholeNumber<std::int16_t>(text1_.toStdString());
}

void Form2::pickTexture(std::int16_t texture)
{
    if (texture >= 0 && texture < settings_.paletteCells) {
        selectCell(texture);
        return;
    }
    // A number outside the palette, such as -1, has no cell to frame. Text1 becomes "-1", which
    // textureToPaint returns, while selectedTexture_ keeps the former cell.
    cells_->setFramed(selectedTexture_, marked_.contains(selectedTexture_));
    text1_ = QString::number(texture);
}

void Form2::setMarked(int index, bool marked)
{
    if (marked)
        marked_.insert(index);
    else
        marked_.erase(index);
    // Unmarking the selected cell leaves its frame, which then stands for the selection.
    cells_->setFramed(index, marked || index == selectedTexture_);
}

void Form2::closeEvent(QCloseEvent* event)
{
    loaded_ = false;
    text1_ = "0";
    selectedTexture_ = 0;
    QWidget::closeEvent(event);
}
