/*
 * Tests an undo history that limits the memory its steps claim to keep. The steps write numbers
 * into a list, so the list shows which changes are in force while undo() and redo() walk through
 * the steps still held. Dropping an old step frees its cost but leaves its change in the list.
 * Other tests follow the saved state through drops and insertions, and add steps whose change is
 * already made or already undone.
 */
#include "undohistory.h"
#include "undostep.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

// A step that writes one number of a list, claiming to keep `bytes`.
class SetNumber : public UndoStep {
public:
    struct Diff {
        std::vector<int>* numbers;
        std::size_t at;
        int before;
        int after;
        std::size_t bytes;
    };

    // The old value is read here, so a step must be built before its number is changed; push()
    // then writes the new value through redoStep().
    SetNumber(std::vector<int>& numbers, std::size_t at, int value, std::size_t bytes)
        : diff_(std::make_shared<Diff>(Diff{&numbers, at, numbers[at], value, bytes}))
    {
    }
    explicit SetNumber(std::shared_ptr<Diff> diff)
        : diff_(std::move(diff))
    {
    }

    std::size_t keptBytes() const override { return diff_->bytes; }
    // The twin shares the diff, so it can repeat the same change without a second copy of its
    // data.
    UndoStep* twin() const override { return new SetNumber(diff_); }

protected:
    void redoStep() override { (*diff_->numbers)[diff_->at] = diff_->after; }
    void undoStep() override { (*diff_->numbers)[diff_->at] = diff_->before; }

private:
    std::shared_ptr<Diff> diff_;
};

constexpr std::size_t stepCost = 1000;

std::size_t costOf(int steps)
{
    // The history adds bytesPerStep to what a step claims, so budgets built here come out in whole
    // steps.
    return std::size_t(steps) * (stepCost + UndoHistory::bytesPerStep);
}

struct Undoable : ::testing::Test {
    // Declared before the history, and so destroyed after it, since the steps held there point
    // into this list.
    std::vector<int> numbers = std::vector<int>(20, 0);
    UndoHistory history;

    // Step i writes i + 1 into number i.
    void pushSteps(int from, int to)
    {
        for (int i = from; i < to; ++i)
            history.push(new SetNumber(numbers, std::size_t(i), i + 1, stepCost));
    }
    void undoAll()
    {
        while (history.canUndo())
            history.undo();
    }
    void redoAll()
    {
        while (history.canRedo())
            history.redo();
    }
    std::vector<int> firstWritten(int count)
    {
        std::vector<int> expected(20, 0);
        for (int i = 0; i < count; ++i)
            expected[std::size_t(i)] = i + 1;
        return expected;
    }
};

TEST_F(Undoable, DropsTheOldestStepsWhenOverTheBudget)
{
    history.setBudget(costOf(10));
    pushSteps(0, 10);
    EXPECT_EQ(history.count(), 10);
    EXPECT_EQ(history.keptBytes(), costOf(10));

    QSignalSpy indexes(&history, &UndoHistory::indexChanged);
    pushSteps(10, 11);
    // Down to three quarters of the budget: the four oldest go.
    EXPECT_EQ(history.count(), 7);
    // Three quarters of a ten-step budget is 7.5 steps, so 7 is the most that fits.
    EXPECT_EQ(history.keptBytes(), costOf(7));
    ASSERT_FALSE(indexes.isEmpty());
    EXPECT_EQ(indexes.last().at(0).toInt(), 7);
    EXPECT_EQ(numbers, firstWritten(11));

    undoAll();
    EXPECT_EQ(numbers, firstWritten(4));
    redoAll();
    EXPECT_EQ(numbers, firstWritten(11));
}

TEST_F(Undoable, KeepsTheNewestStepAloneOverTheBudget)
{
    history.setBudget(stepCost / 2);
    // One step alone costs more than the budget of 500, so the second and third push each drop the
    // step before; the undo takes back only the third.
    pushSteps(0, 3);
    EXPECT_EQ(history.count(), 1);
    history.undo();
    EXPECT_EQ(numbers, firstWritten(2));
}

TEST_F(Undoable, ANewStepReleasesTheRedoBranch)
{
    pushSteps(0, 5);
    history.undo();
    history.undo();
    // Undone steps still count until a new one is pushed; then 3 kept and 1 new make 4.
    EXPECT_EQ(history.keptBytes(), costOf(5));
    pushSteps(10, 11);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.count(), 4);
    EXPECT_EQ(history.keptBytes(), costOf(4));
    history.clear();
    EXPECT_EQ(history.keptBytes(), 0u);
    EXPECT_TRUE(history.isClean());
}

// The saved state is where it was among the kept steps, and nowhere once dropped.
TEST_F(Undoable, TheCleanStateOutlivesTheDropOfOlderSteps)
{
    history.setBudget(costOf(10));
    pushSteps(0, 6);
    history.setClean();
    pushSteps(6, 11);
    ASSERT_EQ(history.count(), 7);
    EXPECT_FALSE(history.isClean());
    // Dropping four steps moved the saved state from index 6 to 2, and five undos from 7 lead
    // there.
    for (int i = 0; i < 5; ++i)
        history.undo();
    EXPECT_TRUE(history.isClean());
    EXPECT_EQ(numbers, firstWritten(6));

    // The ninth of these pushes makes eleven steps and drops four, the saved state at index 2
    // among them, so no index is clean any more.
    pushSteps(0, 20);
    undoAll();
    EXPECT_FALSE(history.isClean());
    redoAll();
    EXPECT_FALSE(history.isClean());
}

TEST_F(Undoable, AStepPushedDoneIsNotDoneTwice)
{
    numbers[3] = 7;
    auto* step = new SetNumber(numbers, 3, 9, stepCost);
    numbers[3] = 9;
    QSignalSpy undoable(&history, &UndoHistory::canUndoChanged);
    QSignalSpy clean(&history, &UndoHistory::cleanChanged);
    history.pushDone(step);
    EXPECT_EQ(numbers[3], 9);
    EXPECT_EQ(undoable.count(), 1);
    EXPECT_EQ(clean.count(), 1);
    history.undo();
    EXPECT_EQ(numbers[3], 7);
    history.redo();
    EXPECT_EQ(numbers[3], 9);
}

// Steps 1 and 2 are done and saved, then undone; step 0, already undone too, goes
// below them: no change is done or undone, it is the first redo, and the saved state
// stays the clean one.
TEST_F(Undoable, AStepPutBelowIsRedoneFirstAndTheCleanStateStays)
{
    pushSteps(1, 3);
    history.setClean();
    undoAll();
    auto* below = new SetNumber(numbers, 0, 1, stepCost);
    QSignalSpy cleanChanges(&history, &UndoHistory::cleanChanged);
    // The saved state moves from index 2 to 3 while the current index stays 0.
    history.putUndoneBelow(below);

    EXPECT_EQ(numbers, firstWritten(0));
    EXPECT_EQ(history.count(), 3);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.isClean());
    EXPECT_TRUE(cleanChanges.isEmpty());
    EXPECT_EQ(history.keptBytes(), costOf(3));
    history.redo();
    EXPECT_EQ(numbers, firstWritten(1));
    redoAll();
    EXPECT_EQ(numbers, firstWritten(3));
    EXPECT_TRUE(history.isClean());
    undoAll();
    EXPECT_EQ(numbers, firstWritten(0));
}

} // namespace
