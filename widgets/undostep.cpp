/*
 * Skips one redo when flagged, because QUndoStack::push() calls redo() itself.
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
