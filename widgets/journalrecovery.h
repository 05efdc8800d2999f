#pragma once

#include "documentjournal.h"
#include "journal.h"
#include "platform.h"

#include <QObject>

#include <cstddef>
#include <string>

class RecoveryTexts;

// What recovering a journal asks of a program's document.
class RecoverableDocument {
public:
    struct Recovered {
        // The records replayed, from the first: fewer than given when one does not fit.
        std::size_t replayed = 0;
        // Whether the document's own journal holds the recovered history on the disk.
        bool durable = false;
    };

    virtual ~RecoverableDocument() = default;

    virtual core::JournalBase::Kind journalKind() const = 0;
    // Makes the document the journal's base, whose file holds `baseBytes`, and replays
    // the records into its history (core::replayJournal), so that each step can be
    // undone; the history is then in the document's own journal.
    virtual Recovered recover(const core::JournalContents& journal, const std::string& baseBytes) = 0;
    // The document's own journal, which the recovered history is written to.
    virtual core::DocumentJournal& journal() = 0;

    // The journal recovered from, kept on the disk until the recovered edits are saved.
    void keepUntilSaved(std::string journalPath) { keptJournal_ = std::move(journalPath); }

protected:
    // The document was saved: the journal kept for it goes.
    void recoveredEditsSaved();
    // Another file replaced the recovered edits: the journal kept for them stays on the
    // disk, and no later save of another file deletes it.
    void recoveredEditsLeft() { keptJournal_.clear(); }

private:
    std::string keptJournal_;
};

// The journals that a program which ended without saving left in its state folder,
// offered back to the user: at start, and when a file is opened. A journal whose file
// has changed since is never replayed: it is set aside and the user told. A journal
// replayed goes only once the document's own journal holds its edits on the disk, and
// while it stays, that journal goes if it failed; one whose end was damaged is set aside
// until the document is saved. It also tells, once each, that recovery is off.
class JournalRecovery : public QObject {
    Q_OBJECT

public:
    JournalRecovery(platform::Platform& platform, const RecoveryTexts& texts, QObject* parent = nullptr);

    // Offers the journals, the most recent first, until one is recovered; whether one was.
    bool offerAtStart(RecoverableDocument& document);
    // Offers the journals of the file at `path`, just opened; whether one was recovered.
    bool offerForFile(RecoverableDocument& document, const std::string& path);

    // Tells about a journal that cannot be made or written, once for each of the two,
    // as soon as the command that met it has ended.
    void tellFailure(const core::DocumentJournal::Failure& failure);

private:
    bool offerOne(RecoverableDocument& document, const std::string& journalPath, std::int64_t lastEditNs, const std::string* onlyFile);
    void warn(const QString& message);

    platform::Platform& platform_;
    const RecoveryTexts& texts_;
    bool offTold_ = false;
    bool stoppedTold_ = false;
};
