#pragma once

#include <QObject>
#include <QUndoStack>

#include <cstddef>

class UndoStep;

// The undo history of a document: a QUndoStack bounded by the memory its steps keep,
// not by their count.
//
// QUndoStack cannot remove its oldest command, and its undo limit (a count) can be set
// only while it is empty. So the history counts the bytes of every step on the stack
// (each step's own report, plus a fixed cost per step), and when a push takes the
// total over the budget it rebuilds the stack: it makes a twin of each step it keeps
// (twins share their diffs), clears the stack and pushes the twins again without doing
// them, then puts the clean state back where it was, or nowhere when it was among the
// dropped steps. A push leaves no redo branch, so the rebuilt stack holds only done
// steps and its undo, redo and clean states are as before. It drops the oldest steps
// down to three quarters of the budget, so that rebuilds stay rare however small the
// steps are; the newest step is always kept, even when it alone is over the budget.
class UndoHistory : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t defaultBudget = std::size_t(256) * 1024 * 1024;
    // What a step costs besides its diff: the command, its text and the stack's slot.
    static constexpr std::size_t bytesPerStep = 128;

    explicit UndoHistory(QObject* parent = nullptr);

    // Does the step's change and puts it on top, dropping any redo branch; whether the
    // step merged into the top one instead.
    bool push(UndoStep* step);
    // Puts on top a step whose change is already done.
    bool pushDone(UndoStep* step);
    // Puts below every step, all of which are undone, a step whose change is already
    // undone: the next redo does it first. For a history rebuilt from a journal that
    // undid a step made before it began; the clean state stays the same state.
    void putUndoneBelow(UndoStep* step);

    void undo() { stack_.undo(); }
    void redo() { stack_.redo(); }
    bool canUndo() const { return stack_.canUndo(); }
    bool canRedo() const { return stack_.canRedo(); }
    bool isClean() const { return stack_.isClean(); }
    void setClean() { stack_.setClean(); }
    // Forgets every step: a fresh history whose present state is the clean one.
    void clear();

    int count() const { return stack_.count(); }
    std::size_t keptBytes() const { return keptBytes_; }
    std::size_t budget() const { return budget_; }
    // Sets the budget; the next push drops steps to meet it.
    void setBudget(std::size_t bytes) { budget_ = bytes; }

    // The stack, for undo views; change it only through the history.
    const QUndoStack& stack() const { return stack_; }

signals:
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);
    void cleanChanged(bool clean);
    // After every undo, redo and push.
    void indexChanged(int index);

private:
    std::size_t bytesOf(int index) const;
    void dropOldestSteps();

    QUndoStack stack_;
    std::size_t budget_ = defaultBudget;
    std::size_t keptBytes_ = 0;
};
