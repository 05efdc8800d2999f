// The options of the main window, the About box and Quit.
#include "frmtiletest.h"

#include "alwaysontop.h"
#include "bulkchange.h"
#include "cellgrid.h"
#include "frmtextures.h"
#include "wholenumber.h"

#include <QAction>
#include <QEvent>

#include <algorithm>

void frmTileTest::mnuShowPal()
{
    frmTextures_->setVisible(mnuShowPal_->isChecked());
}

// "Load Palette" shows the palette window too: the check mark follows the window
// whoever shows or hides it. Hiding by the window system, as when the main window is
// minimised, leaves it alone.
void frmTileTest::followPalette(QEvent* event)
{
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !event->spontaneous())
        mnuShowPal_->setChecked(event->type() == QEvent::Show);
    if (event->type() == QEvent::Resize)
        dockPalette();
}

void frmTileTest::mnuZoom()
{
    const std::optional<QString> answer =
        platform_.inputBox("Enter a zoom factor between 1 and 100 :", "Zoom Factor", QString::number(zoomFactor));
    // Cancel and every answer that is no 16-bit whole number count as 0.
    const int factor = answer ? core::wholeNumber<std::int16_t>(answer->toStdString()).value_or(0) : 0;
    zoomFactor = std::clamp(factor, 1, 100);
    ResizeView();
}

// Every loaded cell follows the option, also those a smaller map hides, so that a
// larger map shown later has one grid style.
void frmTileTest::mnuGrid()
{
    const bool framed = mnuGrid_->isChecked();
    BulkChange bulk(imgTile_);
    for (int i = 0; i < imgTile_->cellCount(); ++i)
        imgTile_->setFramed(i, framed);
}

void frmTileTest::mnuAllTop()
{
    SetAlwaysOnTop(*frmTextures_, mnuAllTop_->isChecked());
}

void frmTileTest::mnuAbout()
{
    platform_.messageBox(QString("Brannic Oskaro %1\n\n"
                                 "The tile-map editor of the game's world: paint maps with the 32 × 32 tiles of a "
                                 "palette picture, fill rectangles, and keep the maps in map files.")
                             .arg(BRANNICOSKARO_VERSION),
        platform::MessageButtons::okInformation);
}

void frmTileTest::mnuQuit()
{
    switch (platform_.messageBox("Do you want to save before quitting ?", platform::MessageButtons::yesNoCancel)) {
    case platform::MessageAnswer::yes:
        if (!mnuSaveAs())
            return;
        break;
    case platform::MessageAnswer::no:
        break;
    default:
        return;
    }
    endCleanly();
}
