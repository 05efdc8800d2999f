// The mouse on the tile view of the main window: painting, the selection corners and
// the pointed cell in the caption.
#include "form1.h"

#include "cellgrid.h"
#include "form2.h"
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

std::int64_t Form1::terrainColumnOf(int index) const
{
    return std::int64_t(view.leftColumn) + index % settings_.viewColumns;
}

std::int64_t Form1::terrainRowOf(int index) const
{
    return std::int64_t(view.topRow) + index / settings_.viewColumns;
}

void Form1::Image1_MouseUp(int index, Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        paintCell(index);
        document_.endStroke();
        aff();
    } else {
        (this->*settings_.cornerRelease)(index);
    }
}

void Form1::Image1_MouseDrag(int index, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    paintCell(index);
    aff();
}

void Form1::Image1_MouseMove(int index)
{
    if (settings_.pointerMove)
        (this->*settings_.pointerMove)(index);
}

void Form1::paintCell(int index)
{
    if (const auto texture = selectedTexture())
        document_.paint(terrainColumnOf(index), terrainRowOf(index), *texture);
}

bool Form1::takeCorner(int index)
{
    ++selection.cornerClicks;
    const int r = index / settings_.viewColumns;
    const int c = index - settings_.viewColumns * r;
    if (selection.cornerClicks == 1) {
        selection.column1 = c;
        selection.row1 = r;
        selection.anchorIndex = index;
        return false;
    }
    selection.column2 = c;
    selection.row2 = r;
    platform_.beep();
    if (selection.row1 > selection.row2)
        std::swap(selection.row1, selection.row2);
    if (selection.column1 > selection.column2)
        std::swap(selection.column1, selection.column2);
    return true;
}

void Form1::setCorner(int index)
{
    if (!takeCorner(index))
        return;
    selection.anchorIndex = settings_.viewColumns * selection.row1 + selection.column1;
    placeShape1(QRect(firstCellLeft + cellPitch * selection.column1, firstCellTop + cellPitch * selection.row1,
        cellPitch * (selection.column2 - selection.column1 + 1), cellPitch * (selection.row2 - selection.row1 + 1)));
    selection.cornerClicks = 0;
    selectionOutlined_ = true;
    emit selectionMoved();
}

void Form1::fillAtSecondCorner(int index)
{
    if (!takeCorner(index))
        return;
    if (const auto texture = selectedTexture())
        fillSelection(*texture);
    aff();
    selection.cornerClicks = 0;
}

void Form1::showPointedCell(int index)
{
    const int r = index / settings_.viewColumns;
    const int c = index - settings_.viewColumns * r;
    setWindowTitle(QString("Vardune - %1 %2   %3")
                       .arg(QString::fromStdString(document_.projectName()))
                       .arg(std::int64_t(view.leftColumn) + c)
                       .arg(std::int64_t(view.topRow) + r));
}
