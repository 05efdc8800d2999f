/*
 * Turns a document's edits, undos and redos into journal records. A begin only stores `base_`; the
 * first record appended then creates the file from it. `steps_` and `done_` mirror the history
 * that a replay would build, and decide whether an undo or redo is a bare record or must carry its
 * own edit. A failure sets `failureTold_`, which blocks new writers until `end`, and `begin`
 * passes through `end` first.
 */
#include "documentjournal.h"

#include "journalbase.h"
#include "journalfolder.h"
#include "journalwriter.h"

#include <filesystem>
#include <variant>

namespace core {
namespace {

std::string_view kindName(JournalBase::Kind kind)
{
    return kind == JournalBase::Kind::map ? "map" : "terrain";
}

} // namespace

DocumentJournal::DocumentJournal(JournalBase::Kind kind, ModelBytes modelBytes)
    : kind_(kind)
    , modelBytes_(std::move(modelBytes))
{
    base_.kind = kind;
}

DocumentJournal::~DocumentJournal() = default;

void DocumentJournal::begin(JournalBase base)
{
    end();
    base_ = std::move(base);
}

void DocumentJournal::beginFromModel()
{
    begin(baseOfModel(kind_, modelBytes_()));
}

void DocumentJournal::beginFromFile(const FileIdentity& file)
{
    if (!file.known())
        return beginFromModel();
    JournalBase base = file.base();
    base.kind = kind_;
    begin(std::move(base));
}

void DocumentJournal::end()
{
    if (writer_) {
        writer_->finish();
        writer_.reset();
    }
    failureTold_ = false;
    steps_ = 0;
    done_ = 0;
}

std::string DocumentJournal::setAside()
{
    if (!writer_)
        return {};
    writer_->waitUntilDurable();
    // Copied now, since the writer that knows the path is destroyed next.
    std::string path = writer_->path();
    // The writer's end keeps the file, as a crash would.
    writer_.reset();
    end();
    auto aside = setJournalAside(path);
    return std::holds_alternative<std::string>(aside) ? std::get<std::string>(aside) : path;
}

void DocumentJournal::edit(std::string encodedEdit)
{
    // An edit drops the undone steps: with 5 steps and 3 done, both counts become 4 and no redo is
    // left.
    steps_ = ++done_;
    append(JournalStep::edit, std::move(encodedEdit));
}

void DocumentJournal::editMergedIntoLast(std::string encodedEdit)
{
    // With no done step in the journal there is nothing to merge into, so the whole model becomes
    // the new base.
    if (done_ == 0)
        return restartFromModel();
    steps_ = done_;
    append(JournalStep::editMergedIntoLast, std::move(encodedEdit));
}

void DocumentJournal::undo(const StepEdit& undone)
{
    if (done_ == 0) {
        std::optional<std::string> edit = undone();
        if (!edit)
            return restartFromModel();
        // The step joins the journal's history below the others, undone.
        ++steps_;
        // `done_` stays 0 while `steps_` has grown, so a later redo of this step is a bare record.
        return append(JournalStep::undoBeforeStart, std::move(*edit));
    }
    --done_;
    append(JournalStep::undo, {});
}

void DocumentJournal::redo(const StepEdit& redone)
{
    // Redoing a step that no record holds does its edit again, on top of every step.
    if (done_ == steps_) {
        std::optional<std::string> step = redone();
        return step ? edit(std::move(*step)) : restartFromModel();
    }
    ++done_;
    append(JournalStep::redo, {});
}

void DocumentJournal::note(JournalRecord record)
{
    append(record.step, std::move(record.edit));
}

void DocumentJournal::noteIfWritten(JournalRecord record)
{
    if (writer_)
        note(std::move(record));
}

void DocumentJournal::restartFromModel()
{
    // The old journal goes only once the new one, whose head alone holds the change, is
    // on the disk.
    const std::unique_ptr<JournalWriter> old = std::move(writer_);
    // The `end` reached from here finds `writer_` empty, so the old journal is not finished yet.
    // It also clears `failureTold_`, which lets `startWriter` try again.
    beginFromModel();
    if (startWriter()) {
        writer_->waitUntilDurable();
        checkWriter();
    }
    if (old)
        old->finish();
}

void DocumentJournal::dropFailed()
{
    if (!writer_ || !writer_->failure())
        return;
    // Makes sure `failureTold_` is set: once the writer is gone, that flag keeps the next record
    // from starting another journal.
    checkWriter();
    writer_->finish();
    writer_.reset();
}

void DocumentJournal::append(JournalStep step, std::string encodedEdit)
{
    if (!writer_ && !startWriter())
        return;
    writer_->append({step, std::move(encodedEdit)});
    checkWriter();
}

bool DocumentJournal::startWriter()
{
    if (folder_.empty() || failureTold_)
        return false;
    std::error_code made;
    std::filesystem::create_directories(folder_, made);
    auto writer = made ? std::variant<std::unique_ptr<JournalWriter>, FileError>(FileError{folder_, made})
                       : JournalWriter::create(newJournalPath(folder_, kindName(kind_)), base_);
    if (auto* error = std::get_if<FileError>(&writer)) {
        failureTold_ = true;
        if (onFailure_)
            onFailure_({folder_, *error, false});
        return false;
    }
    writer_ = std::move(std::get<std::unique_ptr<JournalWriter>>(writer));
    // The state goes in before the record that made `append` start the writer.
    if (stateRecords_)
        for (JournalRecord& record : stateRecords_())
            writer_->append(std::move(record));
    return true;
}

// Needs a writer unless a failure was told already; the flag keeps the handler from being called
// for each later record.
void DocumentJournal::checkWriter()
{
    if (failureTold_)
        return;
    if (const auto failure = writer_->failure()) {
        failureTold_ = true;
        if (onFailure_)
            onFailure_({folder_, *failure, true});
    }
}

bool DocumentJournal::waitUntilDurable()
{
    if (!writer_)
        return false;
    writer_->waitUntilDurable();
    checkWriter();
    return !writer_->failure();
}

std::string DocumentJournal::path() const
{
    return writer_ ? writer_->path() : std::string();
}

} // namespace core
