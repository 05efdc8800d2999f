/*
 * Lets the undo stack join the steps of one stroke by giving them a common id and then comparing
 * stroke numbers.
 */
#include "mapeditstep.h"

namespace {

constexpr int strokeStepId = 1;

} // namespace

MapEditStep::MapEditStep(MapDocument& document, std::shared_ptr<MapDocument::Change> change, int stroke)
    : document_(document)
    , change_(std::move(change))
    , stroke_(stroke)
{
}

int MapEditStep::id() const
{
    // An id of -1 tells Qt never to try a merge, so fills and clears stay separate steps.
    return stroke_ == MapDocument::noStroke ? -1 : strokeStepId;
}

bool MapEditStep::mergeWith(const QUndoCommand* other)
{
    const auto* later = static_cast<const MapEditStep*>(other);
    return later->stroke_ == stroke_ && change_->edit.absorb(later->change_->edit);
}

std::size_t MapEditStep::keptBytes() const
{
    return change_->edit.bytes();
}

UndoStep* MapEditStep::twin() const
{
    return new MapEditStep(document_, change_, stroke_);
}
