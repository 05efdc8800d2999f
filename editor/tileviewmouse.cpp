// The mouse on the tile view of the main window: the events the view tells, and the
// handlers in which the builds differ.
#include "form1.h"

#include "form2.h"
#include "tileview.h"
#include "terraintools.h"
#include "tileviewtools.h"
#include "terraincommands.h"
#include "viewselection.h"

// The router gets the view cell's index, not a terrain position, as in the drag and move handlers
// below.
void Form1::Image1_MouseUp(int index, Qt::MouseButton button)
{
    tools_->router().release(index, button);
}

void Form1::Image1_MouseDrag(int index, Qt::MouseButton button)
{
    tools_->router().drag(index, button);
}

void Form1::Image1_MouseMove(int index)
{
    tools_->router().move(index);
}

void Form1::setCorner(int index)
{
    if (selection_->takeCorner(index))
        selection_->outline();
}

// When takeCorner refuses the cell, neither the fill nor endCorners runs. Once it accepts, the
// corners are ended even if the palette gives no texture to paint.
void Form1::fillAtSecondCorner(int index)
{
    if (!selection_->takeCorner(index))
        return;
    if (const auto texture = form2_->textureToPaint())
        terrainCommands_->fillSelection(*texture);
    selection_->endCorners();
}

void Form1::showPointedCell(int index)
{
    // Splits the index row by row: with 10 columns, cell 23 is row 2, column 3, to which the
    // scroll origin is added.
    const int r = index / settings_.viewColumns;
    const int c = index - settings_.viewColumns * r;
    setWindowTitle(QString("Vardune - %1 %2   %3")
                       .arg(QString::fromStdString(document_.projectName()))
                       .arg(std::int64_t(view().leftColumn) + c)
                       .arg(std::int64_t(view().topRow) + r));
}
