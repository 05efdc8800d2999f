#pragma once

#include "fileerror.h"
#include "fileidentity.h"
#include "journal.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core {

class JournalWriter;

// The journal of one open document: begun at the document's first change after it was
// read, saved or made, ended when it is saved again or its changes are dropped, so that
// a program that ends cleanly leaves none. Its records follow the document's history
// as a replay rebuilds it. A step the journal does not hold (one made before a save)
// is written when an undo or redo moves past it, as its own edit: an undo of it
// (JournalStep::undoBeforeStart), or an edit for a redo, so that it costs what the
// edit cost. A step that is no edit of its own begins the journal again, from the
// whole document as that step left it.
class DocumentJournal {
public:
    // Why a journal could not be made (`writing` false) or stopped being written.
    struct Failure {
        std::string folder;
        FileError error;
        bool writing = false;
    };
    // The whole model as its file's bytes, for a journal that begins from the model.
    using ModelBytes = std::function<std::string()>;
    using FailureHandler = std::function<void(const Failure&)>;
    // The document's state beside its model and history (its file, its texts), as
    // records: every journal holds them after its head.
    using StateRecords = std::function<std::vector<JournalRecord>()>;
    // The encoded edit of the step an undo or redo moves past, asked for only when the
    // journal does not hold that step; nothing for a step that is no edit of its own
    // (one that also changes the state beside the history), for which the journal begins
    // again from the whole document.
    using StepEdit = std::function<std::optional<std::string>()>;

    DocumentJournal(JournalBase::Kind kind, ModelBytes modelBytes);
    // Keeps the journal: what is pending reaches the disk, and the file stays for recovery.
    ~DocumentJournal();

    // The folder journals are written to; empty for none.
    void setFolder(std::string folder) { folder_ = std::move(folder); }
    // Told on the user's thread, at the change that finds the failure.
    void onFailure(FailureHandler handler) { onFailure_ = std::move(handler); }
    void setStateRecords(StateRecords records) { stateRecords_ = std::move(records); }

    // The document now is the one `base` describes, with a fresh history: the journal
    // running is deleted, and the next change begins another from `base`.
    void begin(JournalBase base);
    // As begin, from the whole model as it is now, which no file holds.
    void beginFromModel();
    // As begin, from the file just read or saved; from the model when the file could not
    // be looked at again.
    void beginFromFile(const FileIdentity& file);
    // The document's changes are saved or dropped: the journal is deleted.
    void end();
    // The document's changes give way to its file read again: the journal, once on the
    // disk, goes to the set-aside folder, where the user finds it. Where it is kept;
    // empty when no journal was written.
    std::string setAside();
    // Begins again at once from the whole model, for a change that no record holds.
    void restartFromModel();
    // A journal that failed is deleted, for one whose records another journal holds whole:
    // no later start offers them twice. The journal stays off until it begins again.
    void dropFailed();

    void edit(std::string encodedEdit);
    void editMergedIntoLast(std::string encodedEdit);
    void undo(const StepEdit& undone);
    void redo(const StepEdit& redone);
    // A change of state beside the history, a text typed: it begins a journal when none
    // is written.
    void note(JournalRecord record);
    // A change of state that leaves nothing unsaved, a text read or saved: written only
    // into a journal that is written already.
    void noteIfWritten(JournalRecord record);

    // Waits until every record so far is on the disk; whether they are: false when the
    // journal failed, or no journal was begun. A failure is told first.
    bool waitUntilDurable();
    // The journal's file while one is written; empty otherwise.
    std::string path() const;

private:
    void append(JournalStep step, std::string encodedEdit);
    bool startWriter();
    void checkWriter();

    JournalBase::Kind kind_;
    ModelBytes modelBytes_;
    FailureHandler onFailure_;
    StateRecords stateRecords_;
    std::string folder_;
    JournalBase base_;
    std::unique_ptr<JournalWriter> writer_;
    bool failureTold_ = false;
    // The history the records have built: its steps, and how many of them are done.
    std::size_t steps_ = 0;
    std::size_t done_ = 0;
};

} // namespace core
