#pragma once

#include "journal.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// What replaying a journal's records did.
struct JournalReplay {
    // The records replayed, from the first.
    std::size_t replayed = 0;
    // The history they built: its steps, and how many of them are done.
    std::size_t steps = 0;
    std::size_t done = 0;
    // How many of the steps, from the first, were made before the journal began: the
    // file it began from has them done.
    std::size_t beforeStart = 0;
    // Whether an edit dropped a step made before the journal began, undone: the file the
    // journal began from is then no state of the history.
    bool startDropped = false;
    // Empty when every record was replayed; else why the next one could not be.
    std::string error;
};

// A replay of the history alone, which passes every state record over.
struct PassStateOver {
    template <class DoneSteps>
    bool operator()(const JournalRecord&, DoneSteps) const
    {
        return true;
    }
};

// Replays records onto `model` as the document's undo history takes them: an edit is
// done and pushed as a step, dropping the steps undone before it; an edit merged into
// the last joins the step below the top in the same way; undo and redo move in the
// history; a record of state beside the history (texts, the file) goes to `takeState`,
// which may pass it over. An undo of a step made before the journal began undoes the
// edit it carries, which becomes the first step, to redo first; it comes only while no
// step is done. Replaying stops at the first record that cannot be replayed, the model
// as the records before it left it. This is the one replay of the editors' recovery and
// of tolvek-cli, so that the same records give the same document everywhere. The
// records are taken one at a time (see replayEach and replayJournal).
//
// `Edits` tells how a kind of document's edits work:
//   static std::optional<Edit> decode(std::string_view bytes, const Model& model):
//       the edit, when the bytes hold one that can be done on the model as it is;
//   static std::optional<Edit> decodeDone(std::string_view bytes, const Model& model):
//       the same for an edit that can be undone on the model as it is;
//   static bool absorb(Edit& last, const Edit& later): joins `later` to `last`;
//   static void apply(const Edit&, Model&) and static void revert(const Edit&, Model&).
//
// `steps` gets the history built: the model is as its first `done` steps leave it, and a
// document gets the same history by doing every step in turn and undoing the rest.
// `takeState(record, doneSteps)` is given each state record where it stands, with the
// steps done at that point; it returns whether the record fits.
template <class Edits, class TakeState = PassStateOver>
class JournalReplayer {
public:
    JournalReplayer(typename Edits::Model& model, std::vector<typename Edits::Edit>& steps, TakeState takeState = {})
        : model_(model)
        , steps_(steps)
        , takeState_(std::move(takeState))
    {
        steps_.clear();
    }

    // Replays the next record; false, with result().error set, when it cannot be, and
    // then it takes no more.
    bool take(const JournalRecord& record)
    {
        if (!replay_.error.empty())
            return false;
        replay_.error = replayed(record);
        if (!replay_.error.empty()) {
            replay_.error = "record " + std::to_string(replay_.replayed + 1) + replay_.error;
            return false;
        }
        ++replay_.replayed;
        replay_.steps = steps_.size();
        replay_.done = done_;
        return true;
    }

    const JournalReplay& result() const { return replay_; }

private:
    // Why the record cannot be replayed, after its number; empty when it was.
    std::string replayed(const JournalRecord& record)
    {
        if (isStateRecord(record.step))
            return takeState_(record, std::span(steps_.data(), done_)) ? std::string() : " holds no state that fits the document";
        if (record.step == JournalStep::undo || record.step == JournalStep::redo) {
            const bool undo = record.step == JournalStep::undo;
            if (undo ? done_ == 0 : done_ == steps_.size())
                return undo ? " undoes an edit that is not there" : " redoes an edit that is not there";
            if (undo)
                Edits::revert(steps_[--done_], model_);
            else
                Edits::apply(steps_[done_++], model_);
            return {};
        }
        if (record.step == JournalStep::undoBeforeStart) {
            if (done_ != 0)
                return " undoes an edit made before the journal while later edits are done";
            std::optional<typename Edits::Edit> edit = Edits::decodeDone(record.edit, model_);
            if (!edit)
                return " holds no edit that fits the document";
            Edits::revert(*edit, model_);
            steps_.insert(steps_.begin(), std::move(*edit));
            ++replay_.beforeStart;
            return {};
        }
        std::optional<typename Edits::Edit> edit = Edits::decode(record.edit, model_);
        if (!edit)
            return " holds no edit that fits the document";
        const bool merge = record.step == JournalStep::editMergedIntoLast;
        if (merge && (done_ == 0 || !Edits::absorb(steps_[done_ - 1], *edit)))
            return " joins an edit that cannot take it";
        steps_.erase(steps_.begin() + std::ptrdiff_t(done_), steps_.end());
        if (done_ < replay_.beforeStart) {
            replay_.beforeStart = done_;
            replay_.startDropped = true;
        }
        Edits::apply(*edit, model_);
        if (!merge) {
            steps_.push_back(std::move(*edit));
            ++done_;
        }
        return {};
    }

    typename Edits::Model& model_;
    std::vector<typename Edits::Edit>& steps_;
    TakeState takeState_;
    std::size_t done_ = 0;
    JournalReplay replay_;
};

// Replays the records `nextRecord()` gives, one at a time until it gives null, as a
// JournalReader's next() does.
template <class Edits, class NextRecord, class TakeState = PassStateOver>
JournalReplay replayEach(NextRecord nextRecord, typename Edits::Model& model, std::vector<typename Edits::Edit>& steps,
    TakeState takeState = {})
{
    JournalReplayer<Edits, TakeState> replayer(model, steps, std::move(takeState));
    while (const JournalRecord* record = nextRecord())
        if (!replayer.take(*record))
            break;
    return replayer.result();
}

template <class Edits, class TakeState = PassStateOver>
JournalReplay replayJournal(const std::vector<JournalRecord>& records, typename Edits::Model& model,
    std::vector<typename Edits::Edit>& steps, TakeState takeState = {})
{
    auto record = records.begin();
    return replayEach<Edits>([&]() -> const JournalRecord* { return record == records.end() ? nullptr : &*record++; }, model,
        steps, std::move(takeState));
}

template <class Edits>
JournalReplay replayJournal(const std::vector<JournalRecord>& records, typename Edits::Model& model)
{
    std::vector<typename Edits::Edit> steps;
    return replayJournal<Edits>(records, model, steps);
}

// The edits of `Edits` done on two models at once, step for step.
template <class Edits>
struct EditsOnBoth {
    using Edit = typename Edits::Edit;
    struct Model {
        typename Edits::Model& before;
        typename Edits::Model& after;
    };
    static std::optional<Edit> decode(std::string_view bytes, const Model& models) { return Edits::decode(bytes, models.after); }
    static std::optional<Edit> decodeDone(std::string_view bytes, const Model& models)
    {
        return Edits::decodeDone(bytes, models.after);
    }
    static bool absorb(Edit& last, const Edit& later) { return Edits::absorb(last, later); }
    static void apply(const Edit& edit, Model& models)
    {
        Edits::apply(edit, models.before);
        Edits::apply(edit, models.after);
    }
    static void revert(const Edit& edit, Model& models)
    {
        Edits::revert(edit, models.before);
        Edits::revert(edit, models.after);
    }
};

// What the history that the records replay to changes, whatever the document the journal
// began on: `after` gets the replay, and `before` the same moved back to where the
// journal began. Both start as the same scratch model, one that the edits fit; the cells
// where they differ are the ones the history changed, `before` holding what they held
// when it began, as the edits tell it. `nextRecord()` gives each record in turn, and
// null after the last. A step made before the journal began and dropped since is not
// kept, so what its undo changed is not among the changes.
template <class Edits, class NextRecord>
JournalReplay replayChanges(NextRecord nextRecord, typename Edits::Model& before, typename Edits::Model& after)
{
    std::vector<typename Edits::Edit> steps;
    typename EditsOnBoth<Edits>::Model models{before, after};
    const JournalReplay replay = replayEach<EditsOnBoth<Edits>>(std::move(nextRecord), models, steps);
    for (std::size_t step = replay.done; step-- > replay.beforeStart;)
        Edits::revert(steps[step], before);
    for (std::size_t step = replay.done; step < replay.beforeStart; ++step)
        Edits::apply(steps[step], before);
    return replay;
}

} // namespace core
