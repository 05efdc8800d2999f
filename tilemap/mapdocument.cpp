#include "mapdocument.h"

#include "mapeditstep.h"

MapDocument::MapDocument(QObject* parent)
    : QObject(parent)
{
}

void MapDocument::reset(std::shared_ptr<MAP> map, std::string fileName)
{
    map_ = std::move(map);
    fileName_ = std::move(fileName);
    history_.clear();
}

void MapDocument::markSaved(std::string fileName)
{
    fileName_ = std::move(fileName);
    history_.setClean();
}

void MapDocument::edit(Change change, int stroke)
{
    history_.push(new MapEditStep(*this, std::make_shared<Change>(std::move(change)), stroke));
}

void MapDocument::apply(const Change& change)
{
    change.edit.apply(*map_);
    emit cellsChanged(change.edit.cellsAfter(), change.after, change.edit.resizes());
}

void MapDocument::revert(const Change& change)
{
    change.edit.revert(*map_);
    emit cellsChanged(change.edit.cellsBefore(), change.before, change.edit.resizes());
}
