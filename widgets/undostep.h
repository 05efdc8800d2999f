#pragma once

#include <QUndoCommand>

#include <cstddef>

// One step of an undo history: a QUndoCommand that tells the bytes it keeps and can
// make a twin of itself. A twin shares the step's diff (keep it behind a shared
// pointer, so a twin costs no copy of the cells), for the history's rebuild after it
// drops its oldest steps.
class UndoStep : public QUndoCommand {
public:
    using QUndoCommand::QUndoCommand;

    // The bytes the step keeps for its undo and redo, its diff above all.
    virtual std::size_t keptBytes() const = 0;
    // A step that does and undoes the same change, sharing this one's diff.
    virtual UndoStep* twin() const = 0;

    void redo() final;
    void undo() final;

protected:
    virtual void redoStep() = 0;
    virtual void undoStep() = 0;

private:
    friend class UndoHistory;
    // Set for a step whose change is already done when it is pushed: an edit done as it
    // went (a stroke) or a twin pushed during a rebuild.
    bool skipFirstRedo_ = false;
    // Set for a step whose change is already undone while the history is rebuilt
    // below it.
    bool skipNextUndo_ = false;
};
