/*
 * Passes each redo and undo of a terrain edit on to the document, with the project the step holds,
 * or null when it gives none.
 */
#include "terraineditcommand.h"

TerrainEditCommand::TerrainEditCommand(TerrainEditTarget& document, std::shared_ptr<const core::TerrainEdit> edit,
    std::shared_ptr<core::ProjectIdentity> project, const QString& text)
    : document_(document)
    , edit_(std::move(edit))
    , project_(std::move(project))
{
    setText(text);
}

std::size_t TerrainEditCommand::keptBytes() const
{
    if (!project_)
        return edit_->keptBytes();
    // Both texts count twice, as they stand and as last saved.
    return edit_->keptBytes() + project_->character.text.size() + project_->character.saved.size()
        + project_->script.text.size() + project_->script.saved.size();
}

void TerrainEditCommand::redoStep()
{
    document_.redoEdit(*edit_, project_.get());
}

void TerrainEditCommand::undoStep()
{
    document_.undoEdit(*edit_, project_.get());
}
