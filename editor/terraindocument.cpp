#include "terraindocument.h"

#include "terraineditcommand.h"
#include "terrainjournal.h"

#include <QSignalBlocker>

#include <memory>

TerrainDocument::TerrainDocument(QObject* parent)
    : QObject(parent)
    , journal_(core::JournalBase::Kind::terrain, [this] { return core::formatTerrain(terrain_); })
{
}

void TerrainDocument::apply(core::TerrainEdit edit, const QString& text)
{
    endStroke();
    if (edit.changesNothing())
        return;
    journal_.edit(core::encodeTerrainEdit(edit));
    edit.redo(terrain_);
    emit edited(edit);
    history_.pushDone(new TerrainEditCommand(*this, std::make_shared<const core::TerrainEdit>(std::move(edit)), text));
}

void TerrainDocument::paint(std::int64_t x, std::int64_t y, std::int16_t value)
{
    core::TerrainEdit cell;
    cell.setCell(terrain_, x, y, value);
    if (cell.changesNothing())
        return;
    // The journal has each cell as it is painted; the replay joins a stroke's cells
    // into one step, as the history has them.
    if (stroke_) {
        journal_.editMergedIntoLast(core::encodeTerrainEdit(cell));
        stroke_->absorb(cell);
    } else {
        journal_.edit(core::encodeTerrainEdit(cell));
        stroke_ = std::move(cell);
    }
    emit cellPainted(int(x), int(y));
}

void TerrainDocument::endStroke()
{
    if (!stroke_)
        return;
    core::TerrainEdit stroke = std::move(*stroke_);
    stroke_.reset();
    if (!stroke.changesNothing())
        history_.pushDone(new TerrainEditCommand(*this, std::make_shared<const core::TerrainEdit>(std::move(stroke)), "Peindre"));
}

void TerrainDocument::undo()
{
    endStroke();
    if (!history_.canUndo())
        return;
    history_.undo();
    journal_.undo([this] { return encodedStep(history_.stack().index()); });
}

void TerrainDocument::redo()
{
    endStroke();
    if (!history_.canRedo())
        return;
    history_.redo();
    journal_.redo([this] { return encodedStep(history_.stack().index() - 1); });
}

std::string TerrainDocument::encodedStep(int index) const
{
    return core::encodeTerrainEdit(static_cast<const TerrainEditCommand*>(history_.stack().command(index))->edit());
}

void TerrainDocument::redoEdit(const core::TerrainEdit& edit)
{
    edit.redo(terrain_);
    emit edited(edit);
    emit undoneOrRedone();
}

void TerrainDocument::undoEdit(const core::TerrainEdit& edit)
{
    edit.undo(terrain_);
    emit edited(edit);
    emit undoneOrRedone();
}

core::TerrainFileRead TerrainDocument::read(const std::string& path)
{
    endStroke();
    core::TerrainFileRead read = core::readTerrainFile(path, terrain_);
    if (read.loaded()) {
        history_.clear();
        file_ = path;
        journal_.beginFromFile(path);
        emit replaced();
    }
    return read;
}

std::optional<core::FileError> TerrainDocument::save(const std::string& path)
{
    endStroke();
    auto error = core::writeTerrainFile(path, terrain_);
    if (!error) {
        history_.setClean();
        file_ = path;
        journal_.beginFromFile(path);
    }
    return error;
}

std::size_t TerrainDocument::recover(const core::JournalContents& journal, const std::string& baseBytes)
{
    endStroke();
    std::size_t replayed = 0;
    {
        // The views draw the outcome once, not every record.
        const QSignalBlocker blocker(this);
        core::parseTerrain(baseBytes, terrain_);
        history_.clear();
        file_ = journal.base.filePath;
        journal_.begin(journal.base);
        while (replayed < journal.records.size() && replay(journal.records[replayed]))
            ++replayed;
        endStroke();
    }
    journal_.waitUntilDurable();
    emit replaced();
    return replayed;
}

bool TerrainDocument::replay(const core::JournalRecord& record)
{
    switch (record.step) {
    case core::JournalStep::undo:
        if (!history_.canUndo() && !stroke_)
            return false;
        undo();
        return true;
    case core::JournalStep::redo:
        if (!history_.canRedo() || stroke_)
            return false;
        redo();
        return true;
    case core::JournalStep::undoBeforeStart:
        return replayUndoBeforeStart(record);
    case core::JournalStep::edit:
    case core::JournalStep::editMergedIntoLast:
        break;
    }
    std::optional<core::TerrainEdit> edit = core::decodeTerrainEdit(record.edit);
    if (!edit)
        return false;
    // Every step replayed stays open until the next record, which may join it.
    if (record.step == core::JournalStep::editMergedIntoLast) {
        if (!stroke_ || !stroke_->absorb(*edit))
            return false;
        journal_.editMergedIntoLast(record.edit);
    } else {
        endStroke();
        journal_.edit(record.edit);
        stroke_ = *edit;
    }
    edit->redo(terrain_);
    return true;
}

bool TerrainDocument::replayUndoBeforeStart(const core::JournalRecord& record)
{
    std::optional<core::TerrainEdit> edit = core::decodeTerrainEdit(record.edit);
    if (!edit || stroke_ || history_.canUndo())
        return false;
    edit->undo(terrain_);
    journal_.undo([&] { return record.edit; });
    // The journal keeps no names: every step replayed is named as a stroke.
    history_.putUndoneBelow(new TerrainEditCommand(*this, std::make_shared<const core::TerrainEdit>(std::move(*edit)), "Peindre"));
    return true;
}
