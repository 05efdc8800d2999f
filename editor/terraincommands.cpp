// The Terrain menu's commands on the selection and the terrain's size. The selection
// is in view coordinates and applies at the scroll origin in force; cells beyond the
// grid are skipped. Every change is one undo step.
#include "form1.h"

#include "wholenumber.h"

template <class ValueAt>
core::TerrainEdit Form1::editOfSelection(ValueAt valueAt) const
{
    const std::int64_t left = std::int64_t(view().leftColumn) + selection_.column1;
    const std::int64_t top = std::int64_t(view().topRow) + selection_.row1;
    return core::TerrainEdit::ofRectangle(terrain().cells, left, top, std::int64_t(selection_.column2) - selection_.column1 + 1,
        std::int64_t(selection_.row2) - selection_.row1 + 1,
        [&](std::int64_t x, std::int64_t y) { return valueAt(x - left, y - top); });
}

void Form1::Copier()
{
    clipboard_.spanX = selection_.column2 - selection_.column1;
    clipboard_.spanY = selection_.row2 - selection_.row1;
    for (std::int32_t y = selection_.row1; y <= selection_.row2; ++y) {
        for (std::int32_t x = selection_.column1; x <= selection_.column2; ++x) {
            if (const auto cell = terrain().cells.at(std::int64_t(view().leftColumn) + x, std::int64_t(view().topRow) + y))
                clipboard_.cells.set(x - selection_.column1, y - selection_.row1, *cell);
        }
    }
}

void Form1::Coller()
{
    clipboard_.spanX = selection_.column2 - selection_.column1;
    clipboard_.spanY = selection_.row2 - selection_.row1;
    document_.apply(editOfSelection([this](std::int64_t x, std::int64_t y) { return clipboard_.cells.at(x, y); }), "Coller");
}

void Form1::fillSelection(std::int16_t texture)
{
    document_.apply(editOfSelection([texture](std::int64_t, std::int64_t) { return std::optional(texture); }), "Remplir Selection");
}

void Form1::RemplirSelection()
{
    if (const auto texture = selectedTexture())
        fillSelection(*texture);
}

// The selection receives the block of the texture sheet (16 textures to a sheet row)
// whose top-left texture is the selected one.
void Form1::RemplirSelectionExtra()
{
    if (const auto texture = selectedTexture()) {
        const auto blockTexture = [texture](std::int64_t x, std::int64_t y) -> std::optional<std::int16_t> {
            const std::int64_t number = std::int64_t(*texture) + x + 16 * y;
            if (number < INT16_MIN || number > INT16_MAX)
                return std::nullopt;
            return std::int16_t(number);
        };
        document_.apply(editOfSelection(blockTexture), "Remplir Selection Extra");
    }
}

std::optional<std::int32_t> Form1::askSize(const QString& prompt, std::int32_t lowest, std::int32_t highest, const QString& unchanged)
{
    const std::optional<QString> answer = platform_.inputBox(prompt);
    if (!answer)
        return std::nullopt;
    const auto size = core::wholeNumber<std::int32_t>(answer->toStdString());
    if (size && *size >= lowest && *size <= highest)
        return size;
    const QString range = lowest == INT32_MIN ? QString("d'au plus %1").arg(highest) : QString("de %1 à %2").arg(lowest).arg(highest);
    warn(QString("« %1 » n'est pas un nombre entier %2 : %3.").arg(*answer, range, unchanged));
    return std::nullopt;
}

void Form1::setSize(std::int32_t width, std::int32_t height, const QString& command)
{
    document_.apply(core::TerrainEdit::ofSize(terrain(), width, height), command);
}

void Form1::AgrandirTerrain()
{
    // A size below 1 is a terrain of no cells; one beyond the grid could not be saved.
    const QString unchanged = "le terrain n'a pas changé";
    const auto width = askSize("Largeur du terrain.", INT32_MIN, core::TerrainGrid::side, unchanged);
    if (!width)
        return;
    const auto height = askSize("Hauteur du terrain.", INT32_MIN, core::TerrainGrid::side, unchanged);
    if (!height)
        return;
    setSize(*width, *height, "Agrandir Terrain");
}
