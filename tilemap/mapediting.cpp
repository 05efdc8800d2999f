/*
 * Turns painting, filling, clearing and New into MapEdit objects and hands them to the document as
 * steps that can be undone. Painting, fill and clear share one routine, which builds the edit from
 * the current map and makes no step when no code would change. The code painted is the palette's
 * current tile, so a command that needs the first block takes it before reading the tag.
 */
#include "mapediting.h"

#include "frmtextures.h"
#include "mapdocument.h"
#include "mapselection.h"
#include "mapview.h"
#include "messages.h"
#include "platform.h"
#include "tools/randomblocks.h"
#include "wholenumber.h"

#include <stdexcept>

MapEditing::MapEditing(MapDocument& document, platform::Platform& platform, frmTextures& palette, MapView& view,
    const MapSelection& selection, RandomBlocks& random)
    : document_(document)
    , platform_(platform)
    , palette_(palette)
    , view_(view)
    , selection_(selection)
    , random_(random)
{
}

void MapEditing::warn(const QString& message)
{
    platform_.messageBox(message, platform::MessageButtons::okWarning);
}

void MapEditing::paint(CellSet cells, const std::string& code, int stroke, bool mayPick)
{
    const MAP& map = *document_.map();
    // The cells are passed without a move because they are still needed below when no step is
    // made. An empty result from the random set is handled like an edit that changes nothing.
    std::optional<MapEdit> edit = mayPick ? random_.paintEdit(map, cells, code) : MapEdit::paint(map, cells, code);
    if (edit && !edit->changesNothing())
        document_.edit({std::move(*edit)}, stroke);
    else
        view_.showCells(cells);
}

void MapEditing::paintCells(const std::vector<int>& cells, int stroke)
{
    // Indices narrow to 16 bits here, so each must already be a cell of the map.
    paint(CellSet::list(std::vector<std::uint16_t>(cells.begin(), cells.end())), palette_.Tag().toStdString(), stroke, true);
}

void MapEditing::fill()
{
    const MAP& map = *document_.map();
    const CellRect area = fillArea(selection_.selStartIndex(), selection_.selEndIndex(), map.Cols(), map.Rows());
    paint(CellSet::rectangle(map.Cols(), area), palette_.Tag().toStdString(), MapDocument::noStroke, true);
}

void MapEditing::clear()
{
    // This must come before the tag is read below, or the map would be filled with the tile chosen
    // earlier.
    palette_.takeBlock(0, 0);
    const MAP& map = *document_.map();
    paint(CellSet::rectangle(map.Cols(), {0, 0, map.Cols(), map.Rows()}), palette_.Tag().toStdString(),
        MapDocument::noStroke, false);
    palette_.writeScratchPicture();
}

std::optional<std::int16_t> MapEditing::askMapSize(const QString& prompt, const QString& title, const QString& what)
{
    const std::optional<QString> answer = platform_.inputBox(prompt, title);
    if (!answer)
        return std::nullopt;
    const auto size = core::wholeNumber<std::int16_t>(answer->toStdString());
    // Zero, negative numbers and numbers above 32767 fall through to the warning; Cancel has
    // already returned without one.
    if (size && *size >= 1)
        return size;
    warn(notAMapSizeMessage(*answer, what));
    return std::nullopt;
}

void MapEditing::newMap()
{
    if (!mayDiscardChanges_())
        return;
    const auto cols = askMapSize("Enter the number of columns for the new map :", "Columns", "columns");
    if (!cols)
        return;
    const auto rows = askMapSize("Enter the number of lines for the new map :", "Lines", "lines");
    if (!rows)
        return;
    std::optional<MapEdit> blank;
    try {
        // Each size can be valid while the product is not: 30000 × 30000 is 900 million cells. The
        // edit is built before the palette or the document is touched, so giving up here leaves
        // both as they were.
        blank = MapEdit::blankMap(*document_.map(), *cols, *rows);
    } catch (const std::overflow_error&) {
        warn(tooManyCellsMessage(*cols, *rows));
        return;
    }
    // The new map's cells show the first block, as after Clear.
    palette_.takeBlock(0, 0);
    // A new map has no file until it is saved; undoing New gives the old one back.
    document_.edit({std::move(*blank), std::string()});
    palette_.writeScratchPicture();
}

void MapEditing::undo()
{
    document_.undo();
}

void MapEditing::redo()
{
    document_.redo();
}
