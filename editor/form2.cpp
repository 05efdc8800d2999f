#include "form2.h"

#include "cellgrid.h"
#include "picture.h"
#include "platform.h"
#include "twips.h"

#include <QCloseEvent>

namespace {

constexpr int paletteColumns = 16;

} // namespace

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
    cells_->setCellCount(settings.paletteCells);
    const int rows = (settings.paletteCells + paletteColumns - 1) / paletteColumns;
    for (int j = 0; j < settings.paletteCells; ++j)
        cells_->setCellRect(j, twipsRect(480 * (j % paletteColumns), 480 * (j / paletteColumns), 495, 495));
    cells_->setGeometry(0, 0, pixels(480 * (paletteColumns - 1) + 495), pixels(480 * (rows - 1) + 495));
    connect(cells_, &CellGrid::cellClicked, this, [this](int index) { selectCell(index); });
}

void Form2::load()
{
    text1_ = "0";
    selectedTexture_ = 0;
    for (int j = 0; j < settings_.paletteCells; ++j) {
        cells_->setFramed(j, false);
        cells_->setPicture(j, {});
    }
    for (int j = 0; j < settings_.palettePictures; ++j)
        reloadPicture(j);
    loaded_ = true;
}

void Form2::reloadPicture(int index)
{
    cells_->setPicture(index, platform::loadPicture(settings_.texturePicture(platform_.programFolder(), index)));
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
    cells_->setFramed(selectedTexture_, false);
    selectedTexture_ = index;
    cells_->setFramed(selectedTexture_, true);
    text1_ = QString::number(index);
}

void Form2::closeEvent(QCloseEvent* event)
{
    loaded_ = false;
    text1_ = "0";
    selectedTexture_ = 0;
    QWidget::closeEvent(event);
}
