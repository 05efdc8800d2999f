#include "undohistory.h"

#include "undostep.h"

#include <QSignalBlocker>

#include <algorithm>
#include <vector>

UndoHistory::UndoHistory(QObject* parent)
    : QObject(parent)
{
    connect(&stack_, &QUndoStack::canUndoChanged, this, &UndoHistory::canUndoChanged);
    connect(&stack_, &QUndoStack::canRedoChanged, this, &UndoHistory::canRedoChanged);
    connect(&stack_, &QUndoStack::cleanChanged, this, &UndoHistory::cleanChanged);
    connect(&stack_, &QUndoStack::indexChanged, this, &UndoHistory::indexChanged);
}

std::size_t UndoHistory::bytesOf(int index) const
{
    return bytesPerStep + static_cast<const UndoStep*>(stack_.command(index))->keptBytes();
}

bool UndoHistory::push(UndoStep* step)
{
    // The push deletes the redo branch, and a step that merges into the top one
    // changes what the top keeps: count both again from the step below the top.
    const int top = stack_.index();
    std::size_t kept = keptBytes_;
    for (int i = std::max(top - 1, 0); i < stack_.count(); ++i)
        kept -= bytesOf(i);
    stack_.push(step);
    for (int i = std::max(top - 1, 0); i < stack_.count(); ++i)
        kept += bytesOf(i);
    keptBytes_ = kept;
    // A step that merged leaves the index where it was.
    const bool merged = stack_.index() == top;
    if (keptBytes_ > budget_)
        dropOldestSteps();
    return merged;
}

bool UndoHistory::pushDone(UndoStep* step)
{
    step->skipFirstRedo_ = true;
    return push(step);
}

void UndoHistory::putUndoneBelow(UndoStep* step)
{
    Q_ASSERT(!canUndo());
    // QUndoStack only adds on top: the stack is rebuilt with twins, pushed and undone
    // again without doing or undoing their changes.
    std::vector<UndoStep*> steps = {step};
    for (int i = 0; i < stack_.count(); ++i)
        steps.push_back(static_cast<const UndoStep*>(stack_.command(i))->twin());
    const int cleanIndex = stack_.cleanIndex();
    const bool wasClean = stack_.isClean();
    const bool couldRedo = stack_.canRedo();
    {
        const QSignalBlocker blocker(stack_);
        stack_.clear();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (cleanIndex + 1 == int(i))
                stack_.setClean();
            steps[i]->skipFirstRedo_ = true;
            steps[i]->skipNextUndo_ = true;
            stack_.push(steps[i]);
        }
        if (cleanIndex + 1 == stack_.count())
            stack_.setClean();
        else if (cleanIndex < 0)
            stack_.resetClean();
        while (stack_.canUndo())
            stack_.undo();
    }
    keptBytes_ += bytesOf(0);
    if (!couldRedo)
        emit canRedoChanged(true);
    if (wasClean != stack_.isClean())
        emit cleanChanged(stack_.isClean());
}

void UndoHistory::clear()
{
    stack_.clear();
    keptBytes_ = 0;
}

void UndoHistory::dropOldestSteps()
{
    const std::size_t target = budget_ / 4 * 3;
    int dropped = 0;
    std::size_t kept = keptBytes_;
    while (dropped < stack_.count() - 1 && kept > target)
        kept -= bytesOf(dropped++);
    if (dropped == 0)
        return;

    std::vector<UndoStep*> twins;
    for (int i = dropped; i < stack_.count(); ++i)
        twins.push_back(static_cast<const UndoStep*>(stack_.command(i))->twin());
    const int cleanIndex = stack_.cleanIndex();
    {
        // Only the index differs once the stack is rebuilt; the steps in between are
        // no states a listener should see.
        const QSignalBlocker blocker(stack_);
        stack_.clear();
        for (std::size_t i = 0; i < twins.size(); ++i) {
            if (cleanIndex == dropped + int(i))
                stack_.setClean();
            twins[i]->skipFirstRedo_ = true;
            stack_.push(twins[i]);
        }
        if (cleanIndex == stack_.count() + dropped)
            stack_.setClean();
        else if (cleanIndex < dropped)
            stack_.resetClean();
    }
    keptBytes_ = kept;
    emit indexChanged(stack_.index());
}
