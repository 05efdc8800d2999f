// The mouse on the tile view of the main window: the events the view tells, the
// selection corners and the pointed cell in the caption.
#include "form1.h"

#include "cellgrid.h"
#include "form2.h"
#include "tileview.h"
#include "tileviewtools.h"
#include "wholenumber.h"

namespace {

// The geometry of the view cells and of the outline, in twips of the terrain frame.
constexpr int cellPitch = 480;
constexpr int firstCellLeft = 120;
constexpr int firstCellTop = 240;

} // namespace

std::optional<std::int16_t> Form1::selectedTexture() const
{
    return core::wholeNumber<std::int16_t>(form2_->Text1().toStdString());
}

void Form1::Image1_MouseUp(int index, Qt::MouseButton button)
{
    tools_->release(index, button);
}

void Form1::Image1_MouseDrag(int index, Qt::MouseButton button)
{
    tools_->drag(index, button);
}

void Form1::Image1_MouseMove(int index)
{
    tools_->move(index);
}

bool Form1::takeCorner(int index)
{
    ++selection_.cornerClicks;
    const int r = index / settings_.viewColumns;
    const int c = index - settings_.viewColumns * r;
    if (selection_.cornerClicks == 1) {
        selection_.column1 = c;
        selection_.row1 = r;
        selection_.anchorIndex = index;
        return false;
    }
    selection_.column2 = c;
    selection_.row2 = r;
    platform_.beep();
    if (selection_.row1 > selection_.row2)
        std::swap(selection_.row1, selection_.row2);
    if (selection_.column1 > selection_.column2)
        std::swap(selection_.column1, selection_.column2);
    return true;
}

void Form1::setCorner(int index)
{
    if (!takeCorner(index))
        return;
    selection_.anchorIndex = settings_.viewColumns * selection_.row1 + selection_.column1;
    placeShape1(QRect(firstCellLeft + cellPitch * selection_.column1, firstCellTop + cellPitch * selection_.row1,
        cellPitch * (selection_.column2 - selection_.column1 + 1), cellPitch * (selection_.row2 - selection_.row1 + 1)));
    selection_.cornerClicks = 0;
    selectionOutlined_ = true;
    emit selectionMoved();
}

void Form1::fillAtSecondCorner(int index)
{
    if (!takeCorner(index))
        return;
    if (const auto texture = selectedTexture())
        fillSelection(*texture);
    selection_.cornerClicks = 0;
}

void Form1::showPointedCell(int index)
{
    const int r = index / settings_.viewColumns;
    const int c = index - settings_.viewColumns * r;
    setWindowTitle(QString("Vardune - %1 %2   %3")
                       .arg(QString::fromStdString(document_.projectName()))
                       .arg(std::int64_t(view().leftColumn) + c)
                       .arg(std::int64_t(view().topRow) + r));
}
