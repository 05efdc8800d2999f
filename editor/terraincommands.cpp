// The Terrain menu's commands on the selection and the terrain's size. The selection
// is in view coordinates and applies at the scroll origin in force; cells beyond the
// grid are skipped.
#include "form1.h"

#include "wholenumber.h"

void Form1::Copier()
{
    clipboard.spanX = selection.column2 - selection.column1;
    clipboard.spanY = selection.row2 - selection.row1;
    for (std::int32_t y = selection.row1; y <= selection.row2; ++y) {
        for (std::int32_t x = selection.column1; x <= selection.column2; ++x) {
            if (const auto cell = terrain.cells.at(std::int64_t(view.leftColumn) + x, std::int64_t(view.topRow) + y))
                clipboard.cells.set(x - selection.column1, y - selection.row1, *cell);
        }
    }
}

void Form1::Coller()
{
    clipboard.spanX = selection.column2 - selection.column1;
    clipboard.spanY = selection.row2 - selection.row1;
    for (std::int32_t y = selection.row1; y <= selection.row1 + clipboard.spanY; ++y) {
        for (std::int32_t x = selection.column1; x <= selection.column1 + clipboard.spanX; ++x) {
            if (const auto cell = clipboard.cells.at(x - selection.column1, y - selection.row1))
                setTerrainCell(std::int64_t(view.leftColumn) + x, std::int64_t(view.topRow) + y, *cell);
        }
    }
    aff();
}

void Form1::RemplirSelection()
{
    if (const auto texture = selectedTexture()) {
        for (std::int32_t y = selection.row1; y <= selection.row2; ++y)
            for (std::int32_t x = selection.column1; x <= selection.column2; ++x)
                setTerrainCell(std::int64_t(view.leftColumn) + x, std::int64_t(view.topRow) + y, *texture);
    }
    aff();
}

// The selection receives the block of the texture sheet (16 textures to a sheet row)
// whose top-left texture is the selected one.
void Form1::RemplirSelectionExtra()
{
    if (const auto texture = selectedTexture()) {
        for (std::int32_t y = selection.row1; y <= selection.row2; ++y) {
            for (std::int32_t x = selection.column1; x <= selection.column2; ++x) {
                const std::int64_t number = std::int64_t(*texture) + (x - selection.column1) + 16 * (y - selection.row1);
                setTerrainCell(std::int64_t(view.leftColumn) + x, std::int64_t(view.topRow) + y, number);
            }
        }
    }
    aff();
}

std::optional<std::int32_t> Form1::askSize(const QString& prompt)
{
    const std::optional<QString> answer = platform_.inputBox(prompt);
    if (!answer)
        return std::nullopt;
    const auto size = core::wholeNumber<std::int32_t>(answer->toStdString());
    if (!size)
        warn(QString("« %1 » n'est pas un nombre entier : le terrain n'a pas changé.").arg(*answer));
    return size;
}

void Form1::AgrandirTerrain()
{
    const auto width = askSize("Largeur du terrain.");
    if (!width)
        return;
    const auto height = askSize("Hauteur du terrain.");
    if (!height)
        return;
    terrain.width = *width;
    terrain.height = *height;
    aff();
}
