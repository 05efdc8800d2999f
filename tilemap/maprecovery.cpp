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
    std::size_t beforeStart = replay.beforeStart;
    if (replay.startDropped) {
        // The file holds no state of the history: the history begins where the replay's
        // first step does, and so does the new journal.
        for (std::size_t n = replay.done; n-- > 0;)
            steps[n].revert(*replayed.map);
        document_.resetRecovered(std::move(replayed.map), journal.base);
        document_.journal().beginFromModel();
        beforeStart = 0;
    } else {
        document_.resetRecovered(std::move(read.map), journal.base);
    }
    hideAllCells();
    BuildView();
    RedrawMap();
    // The steps made before the journal began are done in the file: undone first, they
    // go below. Each step shows the pictures of the cells as the steps before it left
    // them.
    for (std::size_t n = beforeStart; n-- > 0;) {
        CellPictures before = picturesBefore(steps[n]);
        CellPictures after = picturesOf(steps[n].cellsAfter());
        document_.undoBeforeStart({std::move(steps[n]), std::move(before), std::move(after)});
    }
    for (std::size_t n = 0; n < steps.size(); ++n) {
        if (n < beforeStart) {
            document_.redo();
            continue;
        }
        CellPictures before = picturesOf(steps[n].cellsBefore());
        CellPictures after = picturesAfter(steps[n]);
        document_.edit({std::move(steps[n]), std::move(before), std::move(after)});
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
    edit.apply(*currentMap());
    CellPictures after = blockPicturesOf(edit.cellsAfter());
    edit.revert(*currentMap());
    return after;
}

CellPictures frmTileTest::picturesBefore(const MapEdit& edit)
{
    edit.revert(*currentMap());
    CellPictures before = blockPicturesOf(edit.cellsBefore());
    edit.apply(*currentMap());
    return before;
}

CellPictures frmTileTest::blockPicturesOf(const CellSet& cells) const
{
    const MAP& map = *currentMap();
    CellPictures pictures;
    for (int n = 0; n < cells.size(); ++n) {
        const PaletteBlock block = blockOfCode(map.Item(std::int16_t(cells.at(n)))->Image());
        pictures.add(frmTextures_->blockPicture(block.col, block.row));
    }
    return pictures;
}
