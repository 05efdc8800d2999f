// Recovering the edits that an earlier run left unsaved: the journal's map and its
// records replayed into the history as the commands made them.
#include "frmtiletest.h"

#include "frmtextures.h"
#include "mapfile.h"
#include "mapjournal.h"
#include "tilecode.h"

void frmTileTest::recoverAtStart()
{
    recovery_.offerAtStart(*this);
}

std::size_t frmTileTest::recover(const core::JournalContents& journal, const std::string& baseBytes)
{
    MapFileRead read = parseMap(baseBytes);
    if (!read.map)
        return 0;
    document_.resetRecovered(std::move(read.map), journal.base);
    hideAllCells();
    BuildView();
    RedrawMap();
    std::size_t replayed = 0;
    while (replayed < journal.records.size() && replay(journal.records[replayed]))
        ++replayed;
    document_.journal().waitUntilDurable();
    // The cells show their codes' blocks, as after opening the file.
    hideAllCells();
    BuildView();
    RedrawMap();
    return replayed;
}

bool frmTileTest::replay(const core::JournalRecord& record)
{
    switch (record.step) {
    case core::JournalStep::undo:
        if (!document_.history().canUndo())
            return false;
        document_.undo();
        return true;
    case core::JournalStep::redo:
        if (!document_.history().canRedo())
            return false;
        document_.redo();
        return true;
    case core::JournalStep::undoBeforeStart:
        return replayUndoBeforeStart(record);
    case core::JournalStep::edit:
    case core::JournalStep::editMergedIntoLast:
        break;
    }
    std::optional<MapEdit> edit = MapJournalEdits::decode(record.edit, *currentMap());
    const bool joins = record.step == core::JournalStep::editMergedIntoLast;
    if (!edit || (joins && !document_.history().canUndo()))
        return false;
    // Each step replayed is a stroke of its own, which the next record may join.
    const int stroke = joins ? stroke_ : ++stroke_;
    CellPictures before = picturesOf(edit->cellsBefore());
    CellPictures after = picturesAfter(*edit);
    document_.edit({std::move(*edit), std::move(before), std::move(after)}, stroke);
    return true;
}

bool frmTileTest::replayUndoBeforeStart(const core::JournalRecord& record)
{
    std::optional<MapEdit> edit = MapJournalEdits::decodeDone(record.edit, *currentMap());
    if (!edit || document_.history().canUndo())
        return false;
    CellPictures before = picturesBefore(*edit);
    CellPictures after = picturesOf(edit->cellsAfter());
    document_.undoBeforeStart({std::move(*edit), std::move(before), std::move(after)});
    return true;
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
