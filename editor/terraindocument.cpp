#include "terraindocument.h"

#include "terraineditcommand.h"
#include "terrainjournal.h"

#include <QSignalBlocker>

#include <memory>
#include <vector>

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
    journal_.undo();
}

void TerrainDocument::redo()
{
    endStroke();
    if (!history_.canRedo())
        return;
    history_.redo();
    journal_.redo();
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
        recoveredEditsSaved();
    }
    return error;
}

RecoverableDocument::Recovered TerrainDocument::recover(const core::JournalContents& journal, const std::string& baseBytes)
{
    endStroke();
    auto replayed = std::make_unique<core::TerrainMap>();
    core::parseTerrain(baseBytes, *replayed);
    std::vector<core::TerrainEdit> steps;
    const core::JournalReplay replay = core::replayJournal<core::TerrainJournalEdits>(journal.records, *replayed, steps);
    {
        // The views draw the outcome once, not every step.
        const QSignalBlocker blocker(this);
        core::parseTerrain(baseBytes, terrain_);
        history_.clear();
        file_ = journal.base.filePath;
        journal_.begin(journal.base);
        for (core::TerrainEdit& step : steps)
            apply(std::move(step), "Modification récupérée");
        for (std::size_t undone = replay.done; undone < steps.size(); ++undone)
            undo();
    }
    const bool durable = journal_.waitUntilDurable();
    emit replaced();
    return {replay.replayed, durable};
}
