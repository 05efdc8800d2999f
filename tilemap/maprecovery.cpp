// Recovering the edits that an earlier run left unsaved: the journal's map and the
// history its records replay to, each step undoable as the commands made it.
#include "frmtiletest.h"

#include "frmtextures.h"
#include "mapfile.h"
#include "mapjournal.h"
#include "tilecode.h"

void frmTileTest::recoverAtStart()
{
    recovery_.offerAtStart(*this);
}

RecoverableDocument::Recovered frmTileTest::recover(const core::JournalContents& journal, const std::string& baseBytes)
{
    MapFileRead replayed = parseMap(baseBytes);
    MapFileRead read = parseMap(baseBytes);
    if (!read.map)
        return {};
    std::vector<MapEdit> steps;
    const core::JournalReplay replay = core::replayJournal<MapJournalEdits>(journal.records, *replayed.map, steps);
    document_.resetRecovered(std::move(read.map), journal.base);
    hideAllCells();
    BuildView();
    RedrawMap();
    // Each step shows the pictures of the cells as the steps before it left them.
    for (MapEdit& step : steps) {
        CellPictures before = picturesOf(step.cellsBefore());
        CellPictures after = picturesAfter(step);
        document_.edit({std::move(step), std::move(before), std::move(after)});
    }
    for (std::size_t undone = replay.done; undone < steps.size(); ++undone)
        document_.undo();
    const bool durable = document_.journal().waitUntilDurable();
    // The cells show their codes' blocks, as after opening the file.
    hideAllCells();
    BuildView();
    RedrawMap();
    return {replay.replayed, durable};
}

CellPictures frmTileTest::picturesAfter(const MapEdit& edit)
{
    MAP& map = *currentMap();
    edit.apply(map);
    CellPictures after;
    const CellSet& cells = edit.cellsAfter();
    for (int n = 0; n < cells.size(); ++n) {
        const PaletteBlock block = blockOfCode(map.Item(std::int16_t(cells.at(n)))->Image());
        after.add(frmTextures_->blockPicture(block.col, block.row));
    }
    edit.revert(map);
    return after;
}
