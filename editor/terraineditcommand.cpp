/*
 * Carries one shared, read-only edit through undo and redo by handing it to the document, which
 * changes the terrain.
 */
#include "terraineditcommand.h"

#include "terraindocument.h"

TerrainEditCommand::TerrainEditCommand(TerrainDocument& document, std::shared_ptr<const core::TerrainEdit> edit, const QString& text)
    : document_(document)
    , edit_(std::move(edit))
{
    setText(text);
}

void TerrainEditCommand::redoStep()
{
    document_.redoEdit(*edit_);
}

void TerrainEditCommand::undoStep()
{
    document_.undoEdit(*edit_);
}
