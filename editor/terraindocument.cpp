#include "terraindocument.h"

#include "terraineditcommand.h"

#include <memory>

TerrainDocument::TerrainDocument(QObject* parent)
    : QObject(parent)
{
}

void TerrainDocument::apply(core::TerrainEdit edit, const QString& text)
{
    endStroke();
    if (edit.changesNothing())
        return;
    edit.redo(terrain_);
    emit edited(edit);
    history_.pushDone(new TerrainEditCommand(*this, std::make_shared<const core::TerrainEdit>(std::move(edit)), text));
}

void TerrainDocument::paint(std::int64_t x, std::int64_t y, std::int16_t value)
{
    if (!stroke_)
        stroke_.emplace();
    const std::size_t painted = stroke_->singleCells();
    stroke_->setCell(terrain_, x, y, value);
    if (stroke_->singleCells() != painted)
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
    history_.undo();
}

void TerrainDocument::redo()
{
    endStroke();
    history_.redo();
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
    }
    return error;
}
