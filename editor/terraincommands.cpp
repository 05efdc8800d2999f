/*
 * Copies, pastes and fills the cells under the selection, and resizes the terrain. Pasting and
 * filling share editOfSelection(), which turns the selection into terrain cells and asks a
 * function for each new value; they differ only in that function. The resulting edit goes to the
 * document as one undo step, while copying only reads the terrain.
 */
#include "terraincommands.h"

#include "randomtextures.h"
#include "sizequestion.h"
#include "terraindocument.h"
#include "tileview.h"
#include "viewselection.h"

TerrainCommands::TerrainCommands(TerrainDocument& document, platform::Platform& platform, const ViewSelection& selection,
    const TileView& view, std::function<std::optional<std::int16_t>()> texture, RandomTextures& random)
    : document_(document)
    , platform_(platform)
    , selection_(selection)
    , view_(view)
    , texture_(std::move(texture))
    , random_(random)
{
}

template <class ValueAt>
core::TerrainEdit TerrainCommands::editOfSelection(ValueAt valueAt) const
{
    const core::TileSelection& s = selection_.selection();
    // Widened before the addition so that a far scroll origin cannot overflow. With the origin at
    // column 10 and columns 2 to 4 selected, left is 12 and the width 3; terrain column 13 then
    // reaches `valueAt` as offset 1.
    const std::int64_t left = std::int64_t(view_.origin().leftColumn) + s.column1;
    const std::int64_t top = std::int64_t(view_.origin().topRow) + s.row1;
    return core::TerrainEdit::ofRectangle(document_.terrain().cells, left, top, std::int64_t(s.column2) - s.column1 + 1,
        std::int64_t(s.row2) - s.row1 + 1, [&](std::int64_t x, std::int64_t y) { return valueAt(x - left, y - top); });
}

void TerrainCommands::Copier()
{
    const core::TileSelection& s = selection_.selection();
    // The spans are one less than the number of cells: columns 2 to 4 give 2. The loops below
    // therefore include both ends.
    clipboard_.spanX = s.column2 - s.column1;
    clipboard_.spanY = s.row2 - s.row1;
    for (std::int32_t y = s.row1; y <= s.row2; ++y) {
        for (std::int32_t x = s.column1; x <= s.column2; ++x) {
            if (const auto cell = document_.terrain().cells.at(std::int64_t(view_.origin().leftColumn) + x, std::int64_t(view_.origin().topRow) + y))
                clipboard_.cells.set(x - s.column1, y - s.row1, *cell);
        }
    }
}

void TerrainCommands::Coller()
{
    // The present selection sets the size pasted, not the one copied. An offset for which the
    // buffer gives no value leaves its cell as it was.
    const core::TileSelection& s = selection_.selection();
    clipboard_.spanX = s.column2 - s.column1;
    clipboard_.spanY = s.row2 - s.row1;
    document_.apply(editOfSelection([this](std::int64_t x, std::int64_t y) { return clipboard_.cells.at(x, y); }), "Coller");
}

void TerrainCommands::fillSelection(std::int16_t texture)
{
    document_.apply(editOfSelection(random_.valueAt(texture)), "Remplir Selection");
}

void TerrainCommands::RemplirSelection()
{
    if (const auto texture = texture_())
        fillSelection(*texture);
}

// The selection receives the block of the texture sheet (16 textures to a sheet row)
// whose top-left texture is the selected one; while random painting picks, the picks.
void TerrainCommands::RemplirSelectionExtra()
{
    // A texture must be selected even while random painting picks, since this test comes first.
    const auto texture = texture_();
    if (!texture)
        return;
    if (random_.picking()) {
        document_.apply(editOfSelection(random_.valueAt(*texture)), "Remplir Selection Extra");
        return;
    }
    const auto blockTexture = [texture](std::int64_t x, std::int64_t y) -> std::optional<std::int16_t> {
        // Texture 20 at offset x 2, y 1 gives 20 + 2 + 16 = 38. The sum is made in 64 bits, and a
        // number that does not fit a cell leaves that cell unchanged.
        const std::int64_t number = std::int64_t(*texture) + x + 16 * y;
        if (number < INT16_MIN || number > INT16_MAX)
            return std::nullopt;
        return std::int16_t(number);
    };
    document_.apply(editOfSelection(blockTexture), "Remplir Selection Extra");
}

void TerrainCommands::AgrandirTerrain()
{
    // A size below 1 is a terrain of no cells; one beyond the grid could not be saved.
    const QString unchanged = "le terrain n'a pas changé";
    const auto width = askSize(platform_, "Largeur du terrain.", INT32_MIN, core::TerrainGrid::side, unchanged);
    if (!width)
        return;
    const auto height = askSize(platform_, "Hauteur du terrain.", INT32_MIN, core::TerrainGrid::side, unchanged);
    if (!height)
        return;
    // No project is passed, so the name, the file and the texts stay as they are.
    document_.apply(core::TerrainEdit::ofSize(document_.terrain(), *width, *height), "Agrandir Terrain");
}
