/*
 * Forwards redo and undo, unless a flag absorbs one call.
 */
#include "undostep.h"

void UndoStep::redo()
{
    if (skipFirstRedo_) {
        skipFirstRedo_ = false;
        return;
    }
    redoStep();
}

void UndoStep::undo()
{
    if (skipNextUndo_) {
        // Cleared so later undos run.
        skipNextUndo_ = false;
        return;
    }
    undoStep();
}
