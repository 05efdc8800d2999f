#pragma once

#include "journal.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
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

// Replays `records` onto `model` as the document's undo history takes them: an edit is
// done and pushed as a step, dropping the steps undone before it; an edit merged into
// the last joins the step below the top in the same way; undo and redo move in the
// history; a record of state beside the history (texts, the file) goes to the caller,
// which may pass it over. An undo of a step made before the journal began undoes the
// edit it carries, which becomes the first step, to redo first; it comes only while no
// step is done. Replaying stops at the first record that cannot be replayed, the model
// as the records before it left it. This is the one replay of the editors' recovery and
// of tolvek-cli, so that the same records give the same document everywhere.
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
template <class Edits, class TakeState>
JournalReplay replayJournal(const std::vector<JournalRecord>& records, typename Edits::Model& model,
    std::vector<typename Edits::Edit>& steps, TakeState&& takeState)
{
    steps.clear();
    std::size_t done = 0;
    JournalReplay replay;
    for (const JournalRecord& record : records) {
        const std::string which = "record " + std::to_string(replay.replayed + 1);
        if (isStateRecord(record.step)) {
            if (!takeState(record, std::span(steps.data(), done))) {
                replay.error = which + " holds no state that fits the document";
                break;
            }
            ++replay.replayed;
            continue;
        }
        if (record.step == JournalStep::undo || record.step == JournalStep::redo) {
            const bool undo = record.step == JournalStep::undo;
            if (undo ? done == 0 : done == steps.size()) {
                replay.error = which + (undo ? " undoes" : " redoes") + " an edit that is not there";
                break;
            }
            if (undo)
                Edits::revert(steps[--done], model);
            else
                Edits::apply(steps[done++], model);
        } else if (record.step == JournalStep::undoBeforeStart) {
            if (done != 0) {
                replay.error = which + " undoes an edit made before the journal while later edits are done";
                break;
            }
            std::optional<typename Edits::Edit> edit = Edits::decodeDone(record.edit, model);
            if (!edit) {
                replay.error = which + " holds no edit that fits the document";
                break;
            }
            Edits::revert(*edit, model);
            steps.insert(steps.begin(), std::move(*edit));
            ++replay.beforeStart;
        } else {
            std::optional<typename Edits::Edit> edit = Edits::decode(record.edit, model);
            if (!edit) {
                replay.error = which + " holds no edit that fits the document";
                break;
            }
            const bool merge = record.step == JournalStep::editMergedIntoLast;
            if (merge && (done == 0 || !Edits::absorb(steps[done - 1], *edit))) {
                replay.error = which + " joins an edit that cannot take it";
                break;
            }
            steps.erase(steps.begin() + std::ptrdiff_t(done), steps.end());
            if (done < replay.beforeStart) {
                replay.beforeStart = done;
                replay.startDropped = true;
            }
            Edits::apply(*edit, model);
            if (!merge) {
                steps.push_back(std::move(*edit));
                ++done;
            }
        }
        ++replay.replayed;
    }
    replay.steps = steps.size();
    replay.done = done;
    return replay;
}

template <class Edits>
JournalReplay replayJournal(const std::vector<JournalRecord>& records, typename Edits::Model& model,
    std::vector<typename Edits::Edit>& steps)
{
    return replayJournal<Edits>(records, model, steps, [](const JournalRecord&, auto) { return true; });
}

template <class Edits>
JournalReplay replayJournal(const std::vector<JournalRecord>& records, typename Edits::Model& model)
{
    std::vector<typename Edits::Edit> steps;
    return replayJournal<Edits>(records, model, steps);
}

// What the history that `records` replay to changes, whatever the document the journal
// began on: `after` gets the replay, and `before` the same with its done steps undone.
// Both start as the same scratch model, one that the edits fit; the cells where they
// differ are the ones the history changed, `before` holding what they held when it
// began, as the edits tell it.
template <class Edits>
JournalReplay replayChanges(const std::vector<JournalRecord>& records, typename Edits::Model& before, typename Edits::Model& after)
{
    std::vector<typename Edits::Edit> steps;
    const JournalReplay replay = replayJournal<Edits>(records, after, steps);
    replayJournal<Edits>(records, before, steps);
    for (std::size_t step = replay.done; step-- > 0;)
        Edits::revert(steps[step], before);
    return replay;
}

} // namespace core
